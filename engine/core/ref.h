// ref.h: weak handles to scene objects and components that read as null once destroyed
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

namespace mv {

class Object;

// Shared between an object and every handle to it; the object clears it when it dies.
struct AliveBlock {
  Object* object;
};

// Base of everything a Ref can point to.
class Object {
 public:
  Object() : alive_(std::make_shared<AliveBlock>(AliveBlock{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { alive_->object = nullptr; }
  const std::shared_ptr<AliveBlock>& Alive() const { return alive_; }

 private:
  std::shared_ptr<AliveBlock> alive_;
};

// What every handle holds, whatever it points to: the template loader and clone set handles of
// any type through this (engine/core/field_traits.cpp), after checking the target's type.
class RefBase {
 public:
  const std::shared_ptr<AliveBlock>& Block() const { return alive_; }
  void reset() { alive_.reset(); }

 protected:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<AliveBlock> block) : alive_(std::move(block)) {}
  Object* target() const { return alive_ ? alive_->object : nullptr; }
  std::shared_ptr<AliveBlock> alive_;

  friend struct RefSlot;
};

// A non-owning handle; get() is null after the target is destroyed (at the end of the frame
// in which Destroy was called), so late callbacks find nothing instead of a dangling pointer.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target ? static_cast<const Object*>(target)->Alive() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : RefBase(other.Block()) {
    static_assert(std::is_base_of_v<T, U>);
  }

  T* get() const { return static_cast<T*>(target()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
};

}  // namespace mv
