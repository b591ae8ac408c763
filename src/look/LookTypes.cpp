/*
 * Tells the type registry which look components exist, which base each has and which of their
 * fields can be reached by name. RegisterLookTypes is the entry point and passes one registry
 * through three groups in turn: scene setters, screen effects and variety. Each string is the name
 * content files use, paired with a member pointer, so a C++ member can be renamed freely while its
 * string has to stay.
 */
#include "look/LookTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "look/effects/RenderBSC.h"
#include "look/effects/RenderDepth.h"
#include "look/effects/ShowFps.h"
#include "look/effects/TestRenderImage.h"
#include "look/setters/FogSetter.h"
#include "look/setters/RagdollSetter.h"
#include "look/setters/SkyboxSetter.h"
#include "look/variety/CommuterLook.h"
#include "look/variety/Conveyor.h"
#include "look/variety/Spin.h"

namespace Farebolt {
namespace {

using engine::reflect::TypeRegistry;

void RegisterSetters(TypeRegistry& types) {
  types.Component<Qorvex::FogSetter>("FogSetter")
      .Base<engine::Behaviour>()
      .Field("fog", &Qorvex::FogSetter::fog)
      .Field("fogColor", &Qorvex::FogSetter::fogColor)
      .Field("fogMode", &Qorvex::FogSetter::fogMode)
      .Field("fogDensity", &Qorvex::FogSetter::fogDensity)
      .Field("fogStartDistance", &Qorvex::FogSetter::fogStartDistance)
      .Field("fogEndDistance", &Qorvex::FogSetter::fogEndDistance)
      .Field("autoSetOnAwake", &Qorvex::FogSetter::autoSetOnAwake);
  types.Component<Qorvex::SkyboxSetter>("SkyboxSetter")
      .Base<engine::Behaviour>()
      .Field("skyboxMaterial", &Qorvex::SkyboxSetter::skyboxMaterial)
      .Field("autoSetOnAwake", &Qorvex::SkyboxSetter::autoSetOnAwake);
  // These are only the values to hand out: filling them in changes no body, collider or joint
  // until one of the setter's Update operations runs.
  types.Component<Qorvex::RagdollSetter>("RagdollSetter")
      .Base<engine::Behaviour>()
      .Field("isTrigger", &Qorvex::RagdollSetter::isTrigger)
      .Field("isKinematic", &Qorvex::RagdollSetter::isKinematic)
      .Field("enableProjection", &Qorvex::RagdollSetter::enableProjection)
      .Field("enablePreprocessing", &Qorvex::RagdollSetter::enablePreprocessing)
      .Field("drag", &Qorvex::RagdollSetter::drag)
      .Field("angularDrag", &Qorvex::RagdollSetter::angularDrag);
}

void RegisterEffects(TypeRegistry& types) {
  // curShader is declared in ShaderImageEffect, so the member pointer's type names that class even
  // when spelled through RenderBSC. The base given here is engine::Behaviour, which has no such
  // field, so each effect lists curShader for itself.
  types.Component<RenderBSC>("RenderBSC")
      .Base<engine::Behaviour>()
      .Field("curShader", &RenderBSC::curShader)
      .Field("brightness", &RenderBSC::brightness)
      .Field("saturation", &RenderBSC::saturation)
      .Field("contrast", &RenderBSC::contrast);
  types.Component<RenderDepth>("RenderDepth")
      .Base<engine::Behaviour>()
      .Field("curShader", &RenderDepth::curShader)
      .Field("depthPower", &RenderDepth::depthPower);
  types.Component<TestRenderImage>("TestRenderImage")
      .Base<engine::Behaviour>()
      .Field("curShader", &TestRenderImage::curShader)
      .Field("greyScaleAmount", &TestRenderImage::greyScaleAmount);
  // The collected frame times and the frame counter are private running state and stay out.
  types.Component<Tervalo::GameName::ShowFps>("ShowFps")
      .Base<engine::Behaviour>()
      .Field("_fpsText", &Tervalo::GameName::ShowFps::_fpsText)
      .Field("_granularity", &Tervalo::GameName::ShowFps::_granularity);
}

}  // namespace

// Stands outside the unnamed namespace, so it has external linkage, unlike the two helpers above.
void RegisterVariety(TypeRegistry& types) {
  // The chosen coat and head indices are left out because Awake works them out from seed and the
  // dressing order.
  types.Component<Look::CommuterLook>("CommuterLook")
      .Base<engine::Behaviour>()
      .Field("seed", &Look::CommuterLook::seed)
      .Field("coats", &Look::CommuterLook::coats)
      .Field("coatRenderers", &Look::CommuterLook::coatRenderers)
      .Field("heads", &Look::CommuterLook::heads)
      .Field("extras", &Look::CommuterLook::extras)
      .Field("heightRange", &Look::CommuterLook::heightRange);
  types.Component<Look::Conveyor>("Conveyor")
      .Base<engine::Behaviour>()
      .Field("speed", &Look::Conveyor::speed)
      .Field("length", &Look::Conveyor::length);
  types.Component<Look::Spin>("Spin").Base<engine::Behaviour>().Field("degreesPerSecond",
                                                                      &Look::Spin::degreesPerSecond);
}

void RegisterLookTypes(TypeRegistry& types) {
  RegisterSetters(types);
  RegisterEffects(types);
  RegisterVariety(types);
}

}  // namespace Farebolt
