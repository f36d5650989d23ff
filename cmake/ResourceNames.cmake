# miravel_pack_names(<fonts-var> <voices-var>)
# The packs the generators write, named as src/catalogue/resource_names.h
# names their libraries: each library name in lower case, without ".dll". The
# header is the one place these names are spelled; reading it here keeps the
# build's list of outputs in step with it.
set(MIRAVEL_RESOURCE_NAMES_HEADER ${CMAKE_CURRENT_LIST_DIR}/../src/catalogue/resource_names.h)

function(miravel_pack_names fonts_var voices_var)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${MIRAVEL_RESOURCE_NAMES_HEADER})
    set(name_regex "^inline constexpr std::string_view k([A-Za-z0-9]+) = \"([^\"]+)\";")
    file(STRINGS ${MIRAVEL_RESOURCE_NAMES_HEADER} lines REGEX "${name_regex}")
    set(fonts)
    set(voices)
    foreach(line ${lines})
        string(REGEX REPLACE "${name_regex}.*" "\\1" key "${line}")
        string(REGEX REPLACE "${name_regex}.*" "\\2" value "${line}")
        string(TOLOWER "${value}" value)
        string(REGEX REPLACE "\\.dll$" "" value "${value}")
        if(key MATCHES "^(Hiragana|Katakana)Font[12]$")
            list(APPEND fonts ${value})
        elseif(key MATCHES "Voice$")
            list(APPEND voices ${value})
        endif()
    endforeach()
    list(LENGTH fonts font_count)
    list(LENGTH voices voice_count)
    if(NOT font_count EQUAL 4 OR NOT voice_count EQUAL 3)
        message(FATAL_ERROR "${MIRAVEL_RESOURCE_NAMES_HEADER}: expected 4 font and 3 voice "
            "library names, found '${fonts}' and '${voices}'")
    endif()
    set(${fonts_var} ${fonts} PARENT_SCOPE)
    set(${voices_var} ${voices} PARENT_SCOPE)
endfunction()
