# The program's texts in the user's language. translations/rivoline_LANG.ts
# hold the translations; lrelease compiles each into a catalogue (.qm) that
# the library carries as a resource under :/translations/. The toolkit's own
# texts come from the system's Qt catalogues on Linux; a Windows build
# carries them too (RIVOLINE_EMBED_QT_TRANSLATIONS), taken from the build
# machine's (Debian's qttranslations5-l10n), since a bare Windows has none.
#
# Defines RIVOLINE_LANGUAGES, RIVOLINE_LRELEASE (and RIVOLINE_LUPDATE where
# the toolkit has it) and adds the resource to the target `rivoline`.

set(RIVOLINE_LANGUAGES de es fr it ja nl pl pt_BR ru zh_CN)
set(RIVOLINE_TS_DIR ${CMAKE_CURRENT_SOURCE_DIR}/translations)

if(WIN32)
    # The Windows toolkit has no Linguist tools; the build machine's are
    # the same release.
    find_program(RIVOLINE_LRELEASE NAMES lrelease HINTS /usr/lib/qt5/bin REQUIRED)
else()
    find_package(Qt5LinguistTools 5.15 REQUIRED)
    get_target_property(RIVOLINE_LRELEASE Qt5::lrelease IMPORTED_LOCATION)
    get_target_property(RIVOLINE_LUPDATE Qt5::lupdate IMPORTED_LOCATION)
endif()

option(RIVOLINE_EMBED_QT_TRANSLATIONS "Carry the toolkit's catalogues in the program" ${WIN32})
set(RIVOLINE_QT_TRANSLATIONS_DIR /usr/share/qt5/translations CACHE PATH
    "The toolkit's catalogues that RIVOLINE_EMBED_QT_TRANSLATIONS takes")

set(_qm_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
file(MAKE_DIRECTORY ${_qm_dir})
set(_qrc_entries "")
foreach(_language ${RIVOLINE_LANGUAGES})
    set(_ts ${RIVOLINE_TS_DIR}/rivoline_${_language}.ts)
    set(_qm ${_qm_dir}/rivoline_${_language}.qm)
    add_custom_command(OUTPUT ${_qm}
        COMMAND ${RIVOLINE_LRELEASE} -silent ${_ts} -qm ${_qm}
        DEPENDS ${_ts} VERBATIM)
    string(APPEND _qrc_entries "        <file>rivoline_${_language}.qm</file>\n")
    if(RIVOLINE_EMBED_QT_TRANSLATIONS)
        # qtbase's own catalogue where there is one; the older catalogue of
        # all of Qt where there is not.
        set(_found "")
        foreach(_name qtbase_${_language}.qm qt_${_language}.qm)
            if(NOT _found AND EXISTS ${RIVOLINE_QT_TRANSLATIONS_DIR}/${_name})
                set(_found ${_name})
            endif()
        endforeach()
        if(NOT _found)
            message(FATAL_ERROR "No toolkit catalogue for ${_language} in "
                "${RIVOLINE_QT_TRANSLATIONS_DIR} (Debian's qttranslations5-l10n has them)")
        endif()
        configure_file(${RIVOLINE_QT_TRANSLATIONS_DIR}/${_found} ${_qm_dir}/${_found} COPYONLY)
        string(APPEND _qrc_entries "        <file>${_found}</file>\n")
    endif()
endforeach()
file(CONFIGURE OUTPUT ${_qm_dir}/rivoline_translations.qrc CONTENT
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/translations\">\n${_qrc_entries}    </qresource>\n</RCC>\n")
qt5_add_resources(_translations_source ${_qm_dir}/rivoline_translations.qrc)
target_sources(rivoline PRIVATE ${_translations_source})

if(RIVOLINE_LUPDATE)
    # After texts changed in the code: `cmake --build build --target
    # update_translations` brings every .ts up to date (new texts come in
    # unfinished, vanished ones go), then the translators fill them in.
    set(_ts_files "")
    foreach(_language ${RIVOLINE_LANGUAGES})
        list(APPEND _ts_files ${RIVOLINE_TS_DIR}/rivoline_${_language}.ts)
    endforeach()
    add_custom_target(update_translations
        COMMAND ${RIVOLINE_LUPDATE} -silent -I . -locations relative -no-obsolete
            app scene ui -ts ${_ts_files}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM)
endif()
