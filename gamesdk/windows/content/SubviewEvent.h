#ifndef GAMESDK_WINDOWS_CONTENT_SUBVIEWEVENT_H_
#define GAMESDK_WINDOWS_CONTENT_SUBVIEWEVENT_H_
// How an activity cell talks to its window, and what the content tables hand
// a cell. This is the surface the activity cells plug into:
//
//   - A cell reports through its event block: an integer type (one of the
//     SubviewEventType codes) and a typed payload. The window alone acts on
//     them (orders, reloads, closing).
//   - The content tables hand every cell the record map of the window's
//     activity API client (ZRJHPropsGiftsViewModel::mDict, menu id text to
//     parsed record) as ZRMenuData; a cell takes its own record from it
//     with menuRecord under its menu id and may keep the pointer.
//   - Portrait cells report a chosen sub-tab (selectBlock) and the coin-shop /
//     questionnaire switch of menu "9" (day_selectBlock) with an index.
//
// Blocks handed down are copied; the forwarding blocks a parent gives a child
// hold the parent weakly and pass the values on unchanged; a call through a
// block that is not set is dropped.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "gamesdk/service/api/ActivityMenuData.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"

namespace gamesdk {

// The event codes of the activity cells.
enum SubviewEventType : long {
  // Payload: SubviewBuyOrder ("good_id", "remarks", "title", "money").
  SubviewEventBuy = 0,
  // Reload the current menu. Payload: anything (usually a menu id text).
  SubviewEventReload = 1,
  // Mall order, handled by the mall windows. Payload: the chosen RPList.
  SubviewEventMallOrder = 7,
  // Privilege purchase. Payload: PrivilegeBuyEntry.
  SubviewEventPrivilegeBuy = 8,
  // Open the host's recharge page. Payload: the text "charge".
  SubviewEventRecharge = 9,
  // Close the gifts window. Payload: the text "close".
  SubviewEventClose = 13,
};

// The buy dictionary of event 0: four texts under "good_id", "remarks",
// "title" and "money".
using SubviewBuyOrder = std::map<std::string, std::string>;

// The chosen privilege entry under its menu id (event 8).
struct PrivilegeBuyEntry {
  std::string menuId;
  List entry;
};

// An event's payload: nothing, the buy dictionary, a text (a menu id,
// "charge", "close"), a mall entry or a privilege entry.
using SubviewEventData =
    std::variant<std::monostate, SubviewBuyOrder, std::string, RPList, PrivilegeBuyEntry>;

// The event block of a cell, a content table and a window.
using SubviewEventBlock = std::function<void(long type, const SubviewEventData& data)>;
// selectBlock / day_selectBlock: an index.
using SubviewIndexBlock = std::function<void(long index)>;

// The record map a content table hands its cells; may be null before the
// first load.
using ZRMenuData = ActivityMenuSnapshot;

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_SUBVIEWEVENT_H_
