#pragma once
// engine::RegisterUiTypes: the UI room's components and records by the names content files use:
// "Canvas", "RectTransform", "Graphic" (abstract base of "Text" and "Image"), "Button",
// "CanvasGroup", "View" with its "ViewAnimation" and "ViewAnimationPart" records, "Progressor",
// "SwipeGestureListener", and the enumerations "ImageType" and "FillMethod" by their value names
// (an image's type is authored as "imageType": "type" names the component in content files).
// Needs the "Ease" enumeration (RegisterTweenTypes) before fields are read.
//
// Values kept behind accessors are authored through them, so they keep their rules: a
// RectTransform's "anchoredPosition" is written to the object's local position (the Transform
// stays the truth, and anchors or pivot read in any order keep the authored anchored position),
// fill amounts and alphas are clamped, a canvas's "scaleFactor" must be above 0 (else a content
// error) and a progress bar's "value" shows at once on its fill image.
// What the runtime computes (visibility state, event lists, a gesture in progress) is not authored.
namespace engine::reflect {
class TypeRegistry;
}

namespace engine {
void RegisterUiTypes(reflect::TypeRegistry& types);
}  // namespace engine
