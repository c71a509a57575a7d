#pragma once

#include <string>
#include <vector>

/// One medium of a cross-promotion campaign.
struct AdsElement {
  std::string type;       ///< kind of medium: "1" icon, "4"/"5" full-screen image, "6"/"7" video
  std::string url;        ///< download address
  std::string name;       ///< file name of the cached copy in the private data folder
  std::string targetUrl;  ///< link opened on a click
  std::string id;         ///< the campaign id once listed for display
};

/// One campaign: its store link and media.
struct AdsCampaign {
  std::string id;
  std::string pknId;
  std::string targetUrl;
  std::vector<AdsElement> arrImages;
  long long time = 0;
};
