# cmake -DIN=catalogue.ts -DOUT=pseudo.ts -P PseudoTranslation.cmake
#
# Every message of a catalogue translated as its own source between [[ and ]]:
# a window started with it shows at once any text that did not come from the
# catalogue.
file(READ "${IN}" ts)
set(between "([^<]|<[a-z]*comment>[^<]*</[a-z]*comment>)*")
string(REGEX REPLACE
    "<source>([^<]*)</source>(${between})<translation type=\"unfinished\"></translation>"
    "<source>\\1</source>\\2<translation>[[\\1]]</translation>" ts "${ts}")
# A plural form, or anything else the pattern above does not know, would stay
# untranslated and pass unseen.
string(FIND "${ts}" "type=\"unfinished\"" left)
if(NOT left EQUAL -1)
    message(FATAL_ERROR "${IN}: a message the pseudo-translation does not know how to translate")
endif()
file(WRITE "${OUT}" "${ts}")
