#ifndef GAMESDK_WINDOWS_CONTENT_CONTENTCELLCLASSES_H_
#define GAMESDK_WINDOWS_CONTENT_CONTENTCELLCLASSES_H_
// The class names the content tables show, by menu id. A menu id is read as
// an integer by its leading digits ("9abc" is 9, "abc" is 0).
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/DesignScale.h"

namespace gamesdk {

// Gifts and discount tables: the activity class of the menu, or the base
// cell (ZRRightViewCell / ZRPorContentGiftCell) for 11 to 17, 21 and every
// value below 2 or above 22. Menu 9 gives the coin shop here; the table
// applies the menu-9 switch (menuNineCellClassName) on top.
std::string giftsCellClassName(std::string_view menuId, platform::DesignOrientation orientation);

// Menu 9: the coin shop or the questionnaire, by the "kextraMenuArray" entry
// of the user defaults (entries with ID "211" and "21") and the sub-index:
// both entries: 1 gives the questionnaire, any other index the coin shop;
// only "21": the questionnaire; otherwise (only "211", neither, an empty,
// absent or malformed value) the coin shop.
std::string menuNineCellClassName(long indexRow, platform::DesignOrientation orientation);

// The thirteen classes a gifts table registers: the twelve of the menu
// table and the questionnaire class.
std::vector<std::string> giftsCellClassNames(platform::DesignOrientation orientation);

// Mall tables: menus 11 to 15 have their activity classes; any other id,
// or none yet, the base cell (ZRPropsRightBaseCell / ZRPorContentMallCell).
std::string mallCellClassName(std::string_view menuId, platform::DesignOrientation orientation);
// The six classes a mall table registers.
std::vector<std::string> mallCellClassNames(platform::DesignOrientation orientation);

// The right cell of the portrait privilege tables: ZRPorPrivilegeRightCell
// for types 3 to 5, ZRPorTotalChargeRightCell for any other.
std::string privilegeRightCellClassName(long type);

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_CONTENTCELLCLASSES_H_
