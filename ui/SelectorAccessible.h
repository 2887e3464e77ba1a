#pragma once

class QComboBox;

// An editable combo box that a screen reader names by its label, with the
// entry as its value. On Linux Qt names an editable combo box by its text, so
// that once an entry is picked what the control is for is no longer said.
void KeepSelectorName(QComboBox *combo);
