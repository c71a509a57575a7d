#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace sdk {

/// The analytics SDK's answer to its dependency check.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

/// The status's name, e.g. "Available", "UnavailableOther".
const char* DependencyStatusName(DependencyStatus status);
/// Reads a status from its name (as DependencyStatusName writes it, any letter case); absent otherwise.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

/// The outcome of an asynchronous SDK task, as its continuation sees it. A faulted or cancelled
/// task has completed too.
struct FetchTask {
  bool IsCompleted = false;
  bool IsFaulted = false;
  bool IsCanceled = false;
  std::string Exception;  ///< what went wrong, for a faulted task
};

/// One named parameter of an analytics event: an integer, a number or a text.
struct AnalyticsParameter {
  using Value = std::variant<int64_t, double, std::string>;

  AnalyticsParameter(std::string parameterName, int parameterValue)
      : name(std::move(parameterName)), value(int64_t{parameterValue}) {}
  AnalyticsParameter(std::string parameterName, int64_t parameterValue)
      : name(std::move(parameterName)), value(parameterValue) {}
  AnalyticsParameter(std::string parameterName, double parameterValue)
      : name(std::move(parameterName)), value(parameterValue) {}
  AnalyticsParameter(std::string parameterName, std::string parameterValue)
      : name(std::move(parameterName)), value(std::move(parameterValue)) {}
  AnalyticsParameter(std::string parameterName, const char* parameterValue)
      : name(std::move(parameterName)), value(std::string(parameterValue)) {}

  std::string name;
  Value value;
};

}  // namespace sdk
