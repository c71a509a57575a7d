#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace server {

/// The command line of freezeline-services: serve, add-campaign, remove-campaign,
/// list-campaigns, list-events, list-reports, stats. Exit codes: 0 done, 1 the work failed
/// (a bad campaign file, storage that cannot be opened), 2 bad options.
class ServicesCli {
public:
  /// Runs one command; `args` excludes the program name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();
};

}  // namespace server
