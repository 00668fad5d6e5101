// The session count on a label: read once, half a second after the display first runs.
#include "engine/ui/text.h"
#include "monetisation/session_n_page_nav_count_display.h"
#include "monetisation_fixture.h"

namespace monetisation_test {
namespace {

struct SessionDisplay : FrameworkTest {
  engine::Text* AddDisplay() {
    engine::GameObject* o = engine::GameObject::Create("Count");
    auto* label = o->AddComponent<engine::Text>();
    label->text = "unset";
    o->AddComponent<monetisation::Session_N_PageNav_CountDisplay>();
    return label;
  }
};

TEST_F(SessionDisplay, AFreshInstallShowsItsFirstStartHalfASecondLater) {
  Launch();
  engine::Text* label = AddDisplay();
  Step(0.4);
  EXPECT_EQ(label->text, "unset");
  Step(0.2);
  EXPECT_EQ(label->text, "SessionCount=1");
  Store().SetInt("SessionCount", 5);
  Step(2.0);
  EXPECT_EQ(label->text, "SessionCount=1");  // it does not follow later changes
}

TEST_F(SessionDisplay, BeforeAnyStartIsCountedItStillShowsOne) {
  engine.LoadSceneNow(1);  // no ad manager has run
  engine::Text* label = AddDisplay();
  Step(0.6);
  EXPECT_EQ(label->text, "SessionCount=1");
  EXPECT_FALSE(Store().HasKey("SessionCount"));
}

}  // namespace
}  // namespace monetisation_test
