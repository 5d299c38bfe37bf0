#pragma once
#include <functional>

#include "engine/core/Vec2.h"
#include "engine/time/ActionInstant.h"

namespace engine {

// Sets the position.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override;
  Place* reverse() const override;

 protected:
  void perform() override;

 private:
  Vec2 _position;
};

// Makes the node visible; reverses to Hide.
class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  ActionInstant* reverse() const override;

 protected:
  void perform() override;
};

// Makes the node invisible; reverses to Show.
class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  ActionInstant* reverse() const override;

 protected:
  void perform() override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;

 protected:
  void perform() override;
};

// Calls a function once. The node it runs on is held (retained) while the function runs, so the
// function may remove the node.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  CallFunc* clone() const override;
  CallFunc* reverse() const override;

 protected:
  void perform() override;

 private:
  std::function<void()> _function;
};

// Calls a function with the node once.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override;

 protected:
  void perform() override;

 private:
  std::function<void(Node*)> _function;
};

// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;

 protected:
  void perform() override;

 private:
  bool _cleanup = true;
};

}  // namespace engine
