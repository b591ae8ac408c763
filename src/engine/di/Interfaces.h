#pragma once
// engine::di::Interfaces<I...>: the list of interfaces under which BindInterfacesAndSelfTo<T>()
// binds T. C++ cannot enumerate a class's bases, so a type names them:
//     class SwerveInput : public ISwerveInput, public di::ITickable, ... {
//     public:
//       using Interfaces = engine::di::Interfaces<ISwerveInput>;
// The lifecycle interfaces (IInitializable, ITickable, IDisposable) need not be listed: the
// container finds them by itself. A type without the alias is bound under its own type only.

namespace engine::di {

template <class... I>
struct Interfaces {};

}  // namespace engine::di
