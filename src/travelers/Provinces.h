#pragma once
// The province fields: an editable drop-down list of the Italian province codes, sorted.
class QComboBox;

namespace provinces {
// Fills the list with the codes and leaves it empty; any other two characters may be typed.
void offer(QComboBox* list);
} // namespace provinces
