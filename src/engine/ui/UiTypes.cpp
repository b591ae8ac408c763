/*
 * Binds the UI components, records and enumerations to their content names by filling the registry
 * passed in, and keeps no state of its own. A Field entry names a public member directly, so no
 * rule of the class runs when it is written; a Property entry goes through a getter and a setter,
 * so clamping and recalculation apply to authored values too. The quoted names are the contract
 * with content files: a C++ member can be renamed freely, but a changed string no longer matches
 * what those files say. Where one setter depends on another's result, the order of the entries
 * matters.
 */
#include "engine/ui/UiTypes.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SwipeGestureListener.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace engine {
namespace {

using namespace engine::ui;

// SetAnchors takes both anchors, so each anchor property passes the other one's current value
// along. Authoring anchorMin (0, 0) on a default element therefore gives anchors (0, 0) and (0.5,
// 0.5) until anchorMax is set as well.
void RegisterLayout(reflect::TypeRegistry& types) {
  types.Component<Canvas>("Canvas")
      .Base<Component>()
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Property("scaleFactor", &Canvas::ScaleFactor, [](Canvas& canvas, float factor) -> std::string {
        // Written as a negated comparison so that NaN is refused along with zero and negatives;
        // factor <= 0 would let NaN through. The canvas keeps its old factor when this returns the
        // message, and the empty string below means success.
        if (!(factor > 0.0f)) return "expected a scale factor above 0";
        canvas.SetScaleFactor(factor);
        return {};
      });
  // The anchored position comes last: a copy sets anchors and pivot first, then places the element.
  types.Component<RectTransform>("RectTransform")
      .Base<Component>()
      .Property("anchorMin", &RectTransform::AnchorMin,
                [](RectTransform& rect, Vector2 min) { rect.SetAnchors(min, rect.AnchorMax()); })
      .Property("anchorMax", &RectTransform::AnchorMax,
                [](RectTransform& rect, Vector2 max) { rect.SetAnchors(rect.AnchorMin(), max); })
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

void RegisterElements(reflect::TypeRegistry& types) {
  // These tables tie each enumerator to its content name. A new enumerator needs its own entry
  // here before content can name it.
  types.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
  types.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                        {"Vertical", FillMethod::Vertical},
                                        {"Radial90", FillMethod::Radial90},
                                        {"Radial180", FillMethod::Radial180},
                                        {"Radial360", FillMethod::Radial360}});
  types.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                        {"UpperCenter", TextAnchor::UpperCenter},
                                        {"UpperRight", TextAnchor::UpperRight},
                                        {"MiddleLeft", TextAnchor::MiddleLeft},
                                        {"MiddleCenter", TextAnchor::MiddleCenter},
                                        {"MiddleRight", TextAnchor::MiddleRight},
                                        {"LowerLeft", TextAnchor::LowerLeft},
                                        {"LowerCenter", TextAnchor::LowerCenter},
                                        {"LowerRight", TextAnchor::LowerRight}});
  // The colour and the raycast flag are declared once here, and Text and Image take them over by
  // naming Graphic as their base.
  types.Component<Graphic>("Graphic")
      .Base<Component>()
      .Abstract()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  types.Component<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment);
  // fillAmount is the one property because its member is private and clamped: an authored 1.5
  // becomes 1. sliceBorder and sliceUv are plain fields, stored exactly as written.
  types.Component<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)  // "type" names the component in content files
      .Field("sliceBorder", &Image::sliceBorder)
      .Field("sliceUv", &Image::sliceUv)
      .Field("fillMethod", &Image::fillMethod)
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  types.Component<Button>("Button")
      .Base<Component>()
      .Field("interactable", &Button::interactable)
      .Field("clickGameEvent", &Button::clickGameEvent);
  types.Component<CanvasGroup>("CanvasGroup")
      .Base<Component>()
      .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable);
}

// Progressor's value reads the target but writes through the instant setter. A copy taken while a
// bar shows 0.3 on its way to 0.8 therefore stands at 0.8 at once, with no animation, even when
// animateValue is on.
void RegisterViews(reflect::TypeRegistry& types) {
  types.Record<ViewAnimationPart>("ViewAnimationPart")
      .Field("enabled", &ViewAnimationPart::enabled)
      .Field("duration", &ViewAnimationPart::duration)
      .Field("delay", &ViewAnimationPart::delay)
      .Field("ease", &ViewAnimationPart::ease);
  types.Record<ViewAnimation>("ViewAnimation")
      .Field("move", &ViewAnimation::move)
      .Field("hiddenOffset", &ViewAnimation::hiddenOffset)
      .Field("scale", &ViewAnimation::scale)
      .Field("hiddenScale", &ViewAnimation::hiddenScale)
      .Field("fade", &ViewAnimation::fade)
      .Field("hiddenAlpha", &ViewAnimation::hiddenAlpha);
  // The current visibility state has no entry, so content picks the opening state through
  // startHidden.
  types.Component<View>("View")
      .Base<Component>()
      .Field("showAnimation", &View::showAnimation)
      .Field("hideAnimation", &View::hideAnimation)
      .Field("autoHideAfterShow", &View::autoHideAfterShow)
      .Field("autoHideAfterShowDelay", &View::autoHideAfterShowDelay)
      .Field("startHidden", &View::startHidden);
  // The value comes after the fill image, so a copy shows it on the copied image.
  types.Component<Progressor>("Progressor")
      .Base<Component>()
      .Field("fillImage", &Progressor::fillImage)
      .Field("animateValue", &Progressor::animateValue)
      .Field("animationDuration", &Progressor::animationDuration)
      .Field("ease", &Progressor::ease)
      .Property("value", &Progressor::TargetValue, &Progressor::SetValueInstant);
  // minimumDistance is in screen pixels, not layout units, so canvas scaling doesn't change it: 50
  // is a physically shorter swipe on a denser screen.
  types.Component<SwipeGestureListener>("SwipeGestureListener")
      .Base<Behaviour>()
      .Field("minimumDistance", &SwipeGestureListener::minimumDistance)
      .Field("diagonals", &SwipeGestureListener::diagonals);
}

}  // namespace

void RegisterUiTypes(reflect::TypeRegistry& types) {
  RegisterLayout(types);
  RegisterElements(types);
  RegisterViews(types);
}

}  // namespace engine
