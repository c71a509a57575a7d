#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "src/home/LabelLanguages.h"

/// LabelLanguages for a rich-text label.
class LabelLanguagesRich : public LabelLanguages {
public:
  /// Finds the rich-text label, then registers as every label does.
  void Awake() override;
  /// Shows GetKey(KEY), trimmed, on the rich-text label; logs "Null <object name>" when there is none.
  void SetText() override;

  engine::Ref<engine::RichText> current_labelRich;  ///< the rich-text label on the same object
};
