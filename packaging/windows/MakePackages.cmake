# Stages the installed folder, then makes of it calcod-VERSION-setup.exe with
# NSIS and calcod-VERSION-portable.zip. Run by the windows_packages target.
if(NOT MAKENSIS)
    message(FATAL_ERROR "makensis not found (Debian package nsis)")
endif()
set(stage ${OUT}/stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${stage} COMMAND_ERROR_IS_FATAL ANY
    OUTPUT_QUIET)
# Without their debugging information the programs and DLLs are a tenth of
# the size.
file(GLOB_RECURSE binaries ${stage}/*.exe ${stage}/*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)

# The installer lists each file it installs, so that the uninstaller removes
# those and nothing else of a folder the user may have chosen.
file(GLOB_RECURSE files RELATIVE ${stage} ${stage}/*)
list(SORT files)
set(install_lines)
set(remove_lines)
set(folders)
foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE "/" "\\" windows_file ${file})
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\nFile \"${stage}/${file}\"\n")
    string(APPEND remove_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
    while(folder)
        list(APPEND folders ${folder})
        get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder ${folder})
    string(APPEND remove_lines "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE ${OUT}/install-files.nsh "${install_lines}")
file(WRITE ${OUT}/remove-files.nsh "${remove_lines}")

# The installed size, in KiB, for the list of installed programs.
set(size 0)
foreach(file IN LISTS files)
    file(SIZE ${stage}/${file} bytes)
    math(EXPR size "${size} + (${bytes} + 1023) / 1024")
endforeach()

set(setup ${OUT}/calcod-${VERSION}-setup.exe)
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
        -DVERSION=${VERSION} -DOUTFILE=${setup} -DFILES=${OUT} -DLICENCE=${LICENCE} -DSIZE_KB=${size}
        ${SCRIPT}
    COMMAND_ERROR_IS_FATAL ANY)

# The portable copy: the same folder with the register beside the program,
# which makes it keep its position file and imported list there too.
set(portable_name calcod-${VERSION}-portable)
set(portable ${OUT}/${portable_name})
file(REMOVE_RECURSE ${portable})
file(COPY ${stage}/ DESTINATION ${portable})
file(RENAME ${portable}/data/cdcmn.cff ${portable}/cdcmn.cff)
file(REMOVE_RECURSE ${portable}/data)
file(REMOVE ${OUT}/${portable_name}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/${portable_name}.zip --format=zip ${portable_name}
    WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)
file(SIZE ${setup} setup_bytes)
file(SIZE ${OUT}/${portable_name}.zip zip_bytes)
message(STATUS "${setup}: ${setup_bytes} bytes; installed: ${size} KiB")
message(STATUS "${OUT}/${portable_name}.zip: ${zip_bytes} bytes")
