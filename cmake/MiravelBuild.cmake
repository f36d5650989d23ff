# How every target of the tree is compiled: warnings, the compiler cache, the
# sanitizers of a sanitized tree (and the targets that stay without them),
# and the precompiled Qt headers of the window libraries.

add_compile_options(-Wall -Wextra)

# ccache when it is there. Precompiled headers only hit the cache with these
# sloppinesses (the header's time stamps and the macros it was made with);
# depend mode hashes the compiler's own list of headers instead of running
# the preprocessor a second time, which a cold cache would pay for in full;
# paths under the source tree are hashed as relative, so clones share hits.
find_program(MIRAVEL_CCACHE ccache)
if(MIRAVEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_DEPEND=1 CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${MIRAVEL_CCACHE})
endif()

# A library's sources are compiled in batches, so the Qt templates and
# inline functions they share are made once a batch instead of once a file.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# lld with clang, gold with gcc: both link the many test programs faster
# than the default linker (gold cannot take clang's sanitizer runtimes
# without a warning a link).
include(CheckLinkerFlag)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    check_linker_flag(CXX -fuse-ld=lld MIRAVEL_HAVE_LLD)
    if(MIRAVEL_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
else()
    check_linker_flag(CXX -fuse-ld=gold MIRAVEL_HAVE_GOLD)
    if(MIRAVEL_HAVE_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()
# A program loads only the shared libraries it calls into: a helper program
# started hundreds of times by a test does not map the sound libraries and
# Qt Network because a static library it links could.
add_link_options(LINKER:--as-needed)

# A sanitized tree builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer except the targets marked MIRAVEL_PLAIN: the
# build-time generators and their libraries, which make the packs and the
# built-in pictures and sound once per tree and are not under test there.
if(MIRAVEL_SANITIZE)
    set(sanitized "$<NOT:$<BOOL:$<TARGET_PROPERTY:MIRAVEL_PLAIN>>>")
    foreach(flag -fsanitize=address -fsanitize=undefined -fno-omit-frame-pointer
            -fno-sanitize-recover=undefined)
        add_compile_options("$<${sanitized}:${flag}>")
    endforeach()
    add_link_options("$<${sanitized}:-fsanitize=address>" "$<${sanitized}:-fsanitize=undefined>")
endif()

# miravel_plain(target ...): builds the targets without sanitizers.
function(miravel_plain)
    set_target_properties(${ARGN} PROPERTIES MIRAVEL_PLAIN ON)
endfunction()

# miravel_plain_variant(library): <library>_plain, the same static library
# for the generators. In a sanitized tree it is compiled a second time
# without sanitizers and links the plain variants of what the library links;
# elsewhere it is the library itself. Call it in the library's own directory,
# after its links are set.
function(miravel_plain_variant library)
    if(NOT MIRAVEL_SANITIZE)
        add_library(${library}_plain ALIAS ${library})
        return()
    endif()
    get_target_property(sources ${library} SOURCES)
    get_target_property(links ${library} LINK_LIBRARIES)
    add_library(${library}_plain STATIC ${sources})
    miravel_plain(${library}_plain)
    foreach(link ${links})
        if(TARGET ${link}_plain)
            set(link ${link}_plain)
        endif()
        target_link_libraries(${library}_plain PUBLIC ${link})
    endforeach()
endfunction()

# miravel_widgets_pch(target): the Qt headers precompiled once and shared by
# every window library and every sanitized test (one header per tree; the
# users have the same flags). miravel_define_widgets_pch() makes it, once Qt
# is found.
function(miravel_define_widgets_pch)
    add_library(miravel_widgets_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
    target_link_libraries(miravel_widgets_pch PUBLIC Qt6::Widgets)
    # The headers most sources include, not the whole modules: every user
    # loads the precompiled header whole, so a lean one loads faster.
    target_precompile_headers(miravel_widgets_pch PRIVATE
        <QAction> <QApplication> <QCheckBox> <QLabel> <QLineEdit> <QMainWindow> <QMenu>
        <QMenuBar> <QPushButton> <QToolButton> <QWidget>
        <QColor> <QImage> <QMouseEvent> <QPainter> <QPixmap> <QScreen>
        <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QProcess>
        <QRandomGenerator> <QSet> <QString> <QStringList> <QTemporaryDir>
        <algorithm> <functional> <memory> <vector>)
endfunction()

function(miravel_widgets_pch target)
    target_precompile_headers(${target} REUSE_FROM miravel_widgets_pch)
endfunction()
