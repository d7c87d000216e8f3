// Snippets for scripts/check-idioms --self-test: tasks handed to a queue that
// hold their object by a raw pointer, and the clean ways.
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/View.h"

#include <memory>

namespace idiomtests {

class Badge : public platform::View {
 public:
  void show();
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

}  // namespace idiomtests
