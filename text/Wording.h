#pragma once

// Marks a text of the floors below the window for the program's catalogue:
// lupdate takes CALCOD_WORDING(context, text) as it takes QT_TRANSLATE_NOOP
// (cmake/Catalogue.cmake), and the window translates the text in context when
// it shows it. Here the text stays what it is, in Italian.
#define CALCOD_WORDING(context, text) text
