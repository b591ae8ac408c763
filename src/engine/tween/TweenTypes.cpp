/*
 * Pairs the text names of the tween enumerations with their enumerators in the type registry it is
 * given. Each pair is written out, so the names do not depend on the order or numeric values of
 * the enumerators, and a new enumerator has no name here until a pair is added.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"

namespace engine {

void RegisterTweenTypes(reflect::TypeRegistry& types) {
  // These strings are what content spells out, so changing one leaves authored records that use
  // the old spelling without a match.
  types.Enum<Ease>("Ease", {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                            {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                            {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                            {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                            {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                            {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                            {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                            {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                            {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                            {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                            {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                            {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                            {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                            {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                            {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                            {"InOutBounce", Ease::InOutBounce}});
  // The two additive modes are named here too, so content can ask for rotations that sum with
  // others on the same transform.
  types.Enum<RotateMode>("RotateMode", {{"Shortest", RotateMode::Shortest},
                                        {"Beyond360", RotateMode::Beyond360},
                                        {"LocalAxisAdd", RotateMode::LocalAxisAdd},
                                        {"WorldAxisAdd", RotateMode::WorldAxisAdd}});
  // Restart begins each loop from the start; Yoyo runs every second one backward.
  types.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
}

}  // namespace engine
