#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// Shows the text of its key on the plain label of its object, in the current language (the key
/// itself, trimmed, while no language is loaded). It registers with Language when it is created,
/// so a change of language re-labels it, and leaves when it is destroyed.
class LabelLanguages : public engine::MonoBehaviour {
public:
  /// Finds the label, reads the language files on their first use and registers.
  void Awake() override;
  /// Shows the key's text.
  void Start() override;
  /// Unregisters.
  void OnDestroy() override;

  /// Shows GetKey(KEY), trimmed, on the label; logs "Null <object name>" when there is none.
  virtual void SetText();

  std::string KEY;                          ///< the dictionary key, set per label
  engine::Ref<engine::Text> current_label;  ///< the plain label on the same object

protected:
  /// Logs that the object has no label of the expected kind.
  void LogMissingLabel() const;
};
