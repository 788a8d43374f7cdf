#pragma once
// Fields that the travelers card and the travelers search type the same way.
#include <QStringList>

class AppContext;
class QComboBox;
class QLineEdit;

namespace traveler_fields {

// The province field: the sorted two-letter codes, a list that opens while typing; any other
// two characters may be typed.
void provinceList(QComboBox* list);
// The VAT-number field: digits only, any other key refused with a message.
void vatNumber(AppContext& ctx, QLineEdit* field);

} // namespace traveler_fields
