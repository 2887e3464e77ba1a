# Qt's translation tools (Debian's qt6-l10n-tools), the build machine's own in
# a cross build too, and how lupdate is asked for the program's catalogue: the
# windows' tr() texts and the texts of the floors below that the windows show,
# marked in plain C++ with CALCOD_WORDING (text/Wording.h).
find_program(CALCOD_LUPDATE lupdate PATHS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(CALCOD_LRELEASE lrelease PATHS ${QT_HOST_PATH}/lib/qt6/bin /usr/lib/qt6/bin
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CALCOD_LUPDATE_OPTIONS -silent -no-obsolete -locations none -source-language it_IT
    -tr-function-alias QT_TRANSLATE_NOOP+=CALCOD_WORDING)
set(CALCOD_CATALOGUE_FOLDERS)
foreach(folder IN ITEMS ui reading tables archive systemerror places data)
    list(APPEND CALCOD_CATALOGUE_FOLDERS ${PROJECT_SOURCE_DIR}/${folder})
endforeach()
