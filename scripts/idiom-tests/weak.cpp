// Snippets for scripts/check-idioms --self-test: weak references kept by
// hand, and the clean ways. A line that breaks a rule says so at its end.
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"

#include <memory>

namespace idiomtests {

struct Cell : std::enable_shared_from_this<Cell> {
  virtual ~Cell() = default;
  std::weak_ptr<Cell> parent_;  // a weak member is a back-reference, not a capture
  void refresh() {}
  void handOff(const std::shared_ptr<Cell>& other);
  void clean();
};

void Cell::handOff(const std::shared_ptr<Cell>& other) {
  std::weak_ptr<Cell> byEquals = other;    // finds: weak-capture
  std::weak_ptr<Cell> byParens(other);     // finds: weak-capture
  std::weak_ptr<Cell> byBraces{other};     // finds: weak-capture
  auto byAuto = platform::weakSelf(this);  // finds: weak-capture
  std::weak_ptr<Cell> later;               // finds: weak-capture
  later = other;
  platform::mainQueue()->async([w = parent_] {  // finds: weak-capture
    if (auto cell = w.lock()) cell->refresh();
  });
  platform::mainQueue()->async([self = platform::weakSelf(this)] {  // finds: weak-capture
    if (auto cell = self.lock()) cell->refresh();
  });
  platform::mainQueue()->async([later] {  // finds: weak-capture
    if (auto cell = later.lock()) cell->refresh();
  });
  (void)byEquals;
  (void)byParens;
  (void)byBraces;
  (void)byAuto;
}

void giveBlock(std::function<void()>& block, const std::weak_ptr<Cell>& weak) {
  block = [weak] {  // finds: weak-capture
    if (auto cell = weak.lock()) cell->refresh();
  };
}

void Cell::clean() {
  platform::postWeak(platform::mainQueue(), this, [](Cell& self) { self.refresh(); });
  auto bound = platform::bindWeak(this, [](Cell& self) { self.refresh(); });
  bound();
  auto strong = shared_from_this();
  platform::mainQueue()->async([strong] { strong->refresh(); });
  platform::mainQueue()->async(platform::bindWeak(parent_, [](Cell& self) { self.refresh(); }));
}

void casts(Cell& cell) {
  auto a = std::static_pointer_cast<Cell>(cell.parent_.lock());   // finds: lock-cast
  auto b = std::dynamic_pointer_cast<Cell>(cell.parent_.lock());  // finds: lock-cast
  auto c = std::static_pointer_cast<Cell>(cell.shared_from_this());
  (void)a;
  (void)b;
  (void)c;
  auto fromThis =
      platform::bindWeak(cell.weak_from_this(), [](Cell& self) {  // finds: bind-weak-from-this
        self.refresh();
      });
  fromThis();
}

struct Leaf : Cell {
  void grow() {}
};

// A lock() kept in a local before the cast is the same cast.
void castsLater(Cell& cell) {
  auto locked = cell.parent_.lock();
  auto a = std::static_pointer_cast<Leaf>(locked);  // finds: lock-cast
  if (auto parent = cell.parent_.lock()) {
    static_cast<Leaf*>(parent.get())->grow();    // finds: lock-cast
    dynamic_cast<Leaf&>(*parent).grow();         // finds: lock-cast
    auto* leaf = dynamic_cast<Leaf*>(&*parent);  // finds: lock-cast
    (void)leaf;
  }
  std::shared_ptr<Cell> strong;
  strong = cell.parent_.lock();
  auto b = std::dynamic_pointer_cast<Leaf>(strong);  // finds: lock-cast
  std::shared_ptr<Cell> braced{cell.parent_.lock()};
  auto c = std::static_pointer_cast<Leaf>(braced);  // finds: lock-cast
  Cell* raw = cell.parent_.lock().get();
  auto* d = static_cast<Leaf*>(raw);  // finds: lock-cast
  auto* e = (Leaf*)raw;               // finds: lock-cast
  (void)a;
  (void)b;
  (void)c;
  (void)d;
  (void)e;
  // Clean: a cast of a pointer that no lock() gave, and a locked pointer
  // used as it is.
  auto owned = cell.shared_from_this();
  auto f = std::static_pointer_cast<Leaf>(owned);
  static_cast<Leaf*>(owned.get())->grow();
  if (auto parent = cell.parent_.lock()) parent->refresh();
  (void)f;
}

// In a template the types are open until it is instantiated.
template <typename T>
void templated(T& cell) {
  std::weak_ptr<T> weak = cell.shared_from_this();  // finds: weak-capture
  auto made = platform::weakSelf(&cell);            // finds: weak-capture
  platform::mainQueue()->async([weak, made] {       // finds: weak-capture
    (void)weak;
  });
  auto strong = cell.shared_from_this();
  platform::mainQueue()->async([strong] { (void)strong; });
  auto locked = platform::weakSelf(&cell).lock();
  auto bound = platform::bindWeak(platform::weakSelf(&cell), [](T& self) { (void)self; });
  (void)locked;
  (void)bound;
}

}  // namespace idiomtests
