/*
 * Exposes a label's string and font size by name.
 */
#include "engine/ui/text.h"

#include "engine/core/description.h"

namespace engine {

void Text::Describe(Description<Text>& d) {
  d.Field("text", &Text::text);
  d.Field("fontSize", &Text::fontSize);
}

}  // namespace engine
