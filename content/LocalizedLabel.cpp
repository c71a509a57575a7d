/*
 * Puts the raw key in the label as its text, then hands that key to a LabelLanguages component.
 */
#include "content/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "src/home/LabelLanguages.h"

void LocalizeLabel(engine::Text& label, const std::string& key) {
  label.text = key;
  label.bestFit = true;
  label.maxSize = label.fontSize;
  label.minSize = label.fontSize / 2.0f;
  label.gameObject().AddComponent<LabelLanguages>().KEY = key;
}
