#include "engine/ui/text.h"

namespace engine {

void Text::Describe(Description<Text>& d) {
  d.Field("text", &Text::text);
  d.Field("fontSize", &Text::fontSize);
}

}  // namespace engine
