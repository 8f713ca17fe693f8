// ref.h: weak handles to scene objects and components that read as null once destroyed
#pragma once
#include <memory>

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

// A non-owning handle; get() is null after the target is destroyed (at the end of the frame
// in which Destroy was called), so late callbacks find nothing instead of a dangling pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : alive_(target ? static_cast<const Object*>(target)->Alive() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : alive_(other.Block()) {
    static_assert(std::is_base_of_v<T, U>);
  }

  T* get() const { return alive_ && alive_->object ? static_cast<T*>(alive_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  const std::shared_ptr<AliveBlock>& Block() const { return alive_; }
  void reset() { alive_.reset(); }

 private:
  std::shared_ptr<AliveBlock> alive_;
};

}  // namespace mv
