/*
 * Clears the row and its content view separately, since either one, if opaque, would still cover
 * the table's background.
 */
#include "gamesdk/activities/common/ClearRow.h"

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

namespace gamesdk::activities {

void makeRowClear(platform::TableViewCell& row) {
  row.setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  row.setBackgroundColor(platform::Color::clear());
  row.contentView()->setBackgroundColor(platform::Color::clear());
}

}  // namespace gamesdk::activities
