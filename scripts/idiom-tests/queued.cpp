// Snippets for scripts/check-idioms --self-test: tasks handed to a queue that
// hold their object by a raw pointer, and the clean ways.
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace idiomtests {

class Badge : public platform::View {
 public:
  void show();
  void showLater();
  void update() {}

 private:
  int shown_ = 0;
};

struct Plain {
  int value = 0;
};

void Badge::show() {
  platform::mainQueue()->async([this] { update(); });        // finds: queued-capture
  platform::mainQueue()->async([=] { shown_++; });           // finds: queued-capture
  platform::mainQueue()->after(platform::Duration(1), [&] {  // finds: queued-capture
    this->update();
  });
  platform::View* raw = this;
  platform::mainQueue()->async([raw] { raw->setHidden(true); });  // finds: queued-capture
  auto owned = std::make_shared<Badge>();
  Badge* pointer = owned.get();
  platform::mainQueue()->async([pointer] { pointer->update(); });          // finds: queued-capture
  platform::mainQueue()->async([view = owned.get()] { view->update(); });  // finds: queued-capture

  // Clean: bound weakly, a plain value, a pointer to a plain struct.
  platform::postWeak(platform::mainQueue(), this, [](Badge& self) { self.update(); });
  const int shown = shown_;
  platform::mainQueue()->async([shown] { (void)shown; });
  auto plain = std::make_shared<Plain>();
  Plain* values = plain.get();
  platform::mainQueue()->async([values, plain] { values->value++; });
  // A bound task made from `this` holds it weakly.
  platform::mainQueue()->async([ask = platform::bindWeak(this, [](Badge& self) {
                                  self.update();
                                })] { platform::mainQueue()->async(ask); });
  // A lambda run at once, not queued, may use `this`.
  auto now = [this] { update(); };
  now();
}

// The same breaks one step away: the task held in a variable before it is
// queued, a member function bound with a binder, the object captured by
// another name.
void Badge::showLater() {
  auto held = [this] { update(); };  // finds: queued-capture
  platform::mainQueue()->async(held);
  platform::Task moved = [=] { shown_++; };  // finds: queued-capture
  platform::mainQueue()->async(std::move(moved));
  platform::Task assigned;
  assigned = [this] { update(); };  // finds: queued-capture
  platform::mainQueue()->after(platform::Duration(1), assigned);
  platform::mainQueue()->async(std::bind(&Badge::update, this));        // finds: queued-capture
  platform::mainQueue()->async(std::bind_front(&Badge::update, this));  // finds: queued-capture
  auto bound = std::bind_front(&Badge::update, this);                   // finds: queued-capture
  platform::mainQueue()->async(bound);
  platform::mainQueue()->async([self = this] { self->update(); });   // finds: queued-capture
  platform::mainQueue()->async([&self = *this] { self.update(); });  // finds: queued-capture
  Badge& me = *this;
  platform::mainQueue()->async([&] { me.update(); });                  // finds: queued-capture
  platform::mainQueue()->async([&me] { me.update(); });                // finds: queued-capture
  platform::mainQueue()->async([held] { held(); });                    // finds: queued-capture
  platform::mainQueue()->async([task = std::move(held)] { task(); });  // finds: queued-capture
  platform::mainQueue()->async(
      [self = std::ref(*this)] { self.get().update(); });       // finds: queued-capture
  platform::mainQueue()->async([p = &*this] { p->update(); });  // finds: queued-capture
  platform::mainQueue()->async([=, this] { update(); });        // finds: queued-capture
  platform::globalQueue()->async([this] { update(); });         // finds: queued-capture
  platform::Task braced{[this] { update(); }};                  // finds: queued-capture
  auto copied = braced;
  platform::mainQueue()->async(copied);
  std::function<void()> rebound;
  rebound = std::bind(&Badge::update, this);  // finds: queued-capture
  platform::mainQueue()->async(rebound);

  // Clean: a bound task held before it is queued, a binder given the object
  // weakly or by value, a task that holds nothing of the object.
  auto weakly = platform::bindWeak(this, [](Badge& self) { self.update(); });
  platform::mainQueue()->async(weakly);
  auto plain = std::make_shared<Plain>();
  platform::mainQueue()->async(std::bind([](int value) { (void)value; }, shown_));
  auto values = [plain] { plain->value++; };
  platform::mainQueue()->async(values);
  platform::mainQueue()->async([values] { values(); });
  platform::mainQueue()->async([weakly] { weakly(); });
  // A value worked out with a lambda that uses `this` holds nothing of it.
  const int worked = [this] { return shown_ + 1; }();
  platform::mainQueue()->async([worked] { (void)worked; });
  // A binder run at once, not queued.
  std::bind_front(&Badge::update, this)();
}

// A class no shared_ptr owns: `this` held in any shape is still `this`.
class Engine {
 public:
  void start() {
    Engine* self = this;
    platform::mainQueue()->async([self] { self->step(); });             // finds: queued-capture
    platform::mainQueue()->async([engine = this] { engine->step(); });  // finds: queued-capture
    platform::mainQueue()->async(std::bind(&Engine::step, self));       // finds: queued-capture
    // Clean: a copy of the object is no reference to it.
    platform::mainQueue()->async([copy = *this]() mutable { copy.step(); });
    const int count = steps_;
    platform::mainQueue()->async([count] { (void)count; });
  }
  void step() { steps_++; }

 private:
  int steps_ = 0;
};

}  // namespace idiomtests
