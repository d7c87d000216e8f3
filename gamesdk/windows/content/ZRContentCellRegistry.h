#ifndef GAMESDK_WINDOWS_CONTENT_ZRCONTENTCELLREGISTRY_H_
#define GAMESDK_WINDOWS_CONTENT_ZRCONTENTCELLREGISTRY_H_
// Which class makes the cell of a class name: the content tables map a menu
// id to a class name and take the cell from the factory installed under that
// name. Each activity installs its cell classes at start-up, on the main
// thread, before a window opens:
//
//   ZRContentCellRegistry::shared().install<ZRTotalChargeCell>("ZRTotalChargeCell");
//
// The family follows from the class's base (ZRRightViewCell,
// ZRPorContentGiftCell, ZRPropsRightBaseCell, ZRPorContentMallCell,
// ZRPorRightContentCell). A class name with nothing installed yields the
// family's base cell under that reuse identifier (logged once per name), so
// the windows work before their activities are installed.
//
// Cells come out built: constructed as Cell(TableViewCellStyle::Default,
// class name) (the class name is the reuse identifier; `using Base::Base;`
// gives a subclass that constructor), then drawIt once
// (ZRContentCell::buildOnce). The tables register a factory per class name
// that asks the registry when a cell is made, so installing before the
// first window opens is enough.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRPorContentMallCell.h"
#include "gamesdk/windows/content/ZRPorRightContentCell.h"
#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"

namespace gamesdk {

// The installed classes of one family of cells.
template <class Base>
class ContentCellFamily {
 public:
  // Constructs a cell (not yet built) for a reuse identifier.
  using Factory = std::function<std::shared_ptr<Base>(const std::string& reuseIdentifier)>;

  explicit ContentCellFamily(std::string familyName) : familyName_(std::move(familyName)) {}

  // Replaces an earlier factory under the name.
  void install(const std::string& className, Factory factory) {
    factories_[className] = std::move(factory);
  }
  template <std::derived_from<Base> Cell>
  void install(const std::string& className) {
    install(className, [](const std::string& reuseIdentifier) {
      return std::make_shared<Cell>(platform::TableViewCellStyle::Default, reuseIdentifier);
    });
  }
  void uninstall(const std::string& className) { factories_.erase(className); }
  bool isInstalled(const std::string& className) const { return factories_.count(className) != 0; }

  // A new, built cell of the class installed under the name, else of Base.
  std::shared_ptr<Base> make(const std::string& className) {
    std::shared_ptr<Base> cell;
    if (auto found = factories_.find(className); found != factories_.end() && found->second)
      cell = found->second(className);
    if (!cell) {
      noteFallback(className);
      cell = std::make_shared<Base>(platform::TableViewCellStyle::Default, className);
    }
    cell->buildOnce();
    return cell;
  }

 private:
  void noteFallback(const std::string& className);

  std::string familyName_;
  std::map<std::string, Factory> factories_;
  std::set<std::string> loggedFallbacks_;
};

class ZRContentCellRegistry {
 public:
  // The application context's registry (each test's context starts empty).
  static ZRContentCellRegistry& shared();

  ContentCellFamily<ZRRightViewCell>& giftsLandscape() { return giftsLandscape_; }
  ContentCellFamily<ZRPorContentGiftCell>& giftsPortrait() { return giftsPortrait_; }
  ContentCellFamily<ZRPropsRightBaseCell>& mallLandscape() { return mallLandscape_; }
  ContentCellFamily<ZRPorContentMallCell>& mallPortrait() { return mallPortrait_; }
  ContentCellFamily<ZRPorRightContentCell>& privilegeRight() { return privilegeRight_; }

  // Installs Cell in the family of its base.
  template <class Cell>
  void install(const std::string& className) {
    if constexpr (std::derived_from<Cell, ZRRightViewCell>)
      giftsLandscape_.install<Cell>(className);
    else if constexpr (std::derived_from<Cell, ZRPorContentGiftCell>)
      giftsPortrait_.install<Cell>(className);
    else if constexpr (std::derived_from<Cell, ZRPropsRightBaseCell>)
      mallLandscape_.install<Cell>(className);
    else if constexpr (std::derived_from<Cell, ZRPorContentMallCell>)
      mallPortrait_.install<Cell>(className);
    else {
      static_assert(std::derived_from<Cell, ZRPorRightContentCell>,
                    "a content cell derives from one of the five base cells");
      privilegeRight_.install<Cell>(className);
    }
  }

 private:
  ContentCellFamily<ZRRightViewCell> giftsLandscape_{"landscape gifts"};
  ContentCellFamily<ZRPorContentGiftCell> giftsPortrait_{"portrait gifts"};
  ContentCellFamily<ZRPropsRightBaseCell> mallLandscape_{"landscape mall"};
  ContentCellFamily<ZRPorContentMallCell> mallPortrait_{"portrait mall"};
  ContentCellFamily<ZRPorRightContentCell> privilegeRight_{"privilege right"};
};

// Logs, once per name, that a class name has no installed class.
void logUninstalledContentCell(const std::string& familyName, const std::string& className);

template <class Base>
void ContentCellFamily<Base>::noteFallback(const std::string& className) {
  if (loggedFallbacks_.insert(className).second) logUninstalledContentCell(familyName_, className);
}

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRCONTENTCELLREGISTRY_H_
