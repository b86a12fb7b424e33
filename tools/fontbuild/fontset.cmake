# The default font set as the build makes it: the file names of both
# variants, the command that writes them and the resource files that compile
# them into the resource tree. Included by resources/CMakeLists.txt.

set(CIJ_FONTSET_DIR "${CMAKE_BINARY_DIR}/fontset" CACHE INTERNAL "Where the build writes the default font set")

function(cij_fontset_files out_var usa)
    set(files
        1standard5x5.fnt 2standard5x7.fnt 3standard7x9.fnt 4standard10x12.fnt 5standard12x16.fnt
        6standard18X24.fnt 7standard24x32.fnt 8standard16X16.fnt 9standard24X24.fnt
        CIJ1Font12.fnt CIJ2Font16.fnt CIJ3Font24.fnt CIJ4Font32.fnt
        bengali7x7.bdf persian6X7.bdf chinesebit.xml arabicbit.xml
        LiberationSans-Regular.ttf LiberationSans-Bold.ttf LiberationSans-Italic.ttf LiberationSans-BoldItalic.ttf
        Lohit-Bengali.ttf)
    foreach(n RANGE 1 7)
        list(APPEND files CIJ_Tower${n}.fnt)
    endforeach()
    set(arabic 1-6x5 2-6x7 3-8x9 4-12x12 5-16x16 6-24x24 7-32x32)
    foreach(a ${arabic})
        string(REPLACE "-" ";" parts "${a}")
        list(GET parts 0 number)
        list(GET parts 1 cell)
        if(usa)
            list(APPEND files CIJ${number}_Arabic${cell}.fnt)
        else()
            list(APPEND files Ara${number}-${cell}.fnt)
        endif()
    endforeach()
    foreach(f 12kt.hzk 12st.hzk 16kt.dat HZK16st 16ht.dat HZK16F HZK24KT HZK24ST HZK24HT HZK24
              32kt.hzk 32st.hzk 32ht.hzk ASC12 ASC16 ASC24 ASC32)
        list(APPEND files bitfont/${f})
    endforeach()
    foreach(size 5x6 6x7 8x9 12x12 16x16 24x24)
        foreach(form 0 1 2 3)
            list(APPEND files arab_us/${size}.DOD.${form})
        endforeach()
    endforeach()
    if(usa)
        list(APPEND files tahoma.ttf tahomabd.ttf)
    else()
        list(APPEND files wqy-microhei.ttf)
    endif()
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()

set(fontbuild_designs_dir "${CMAKE_SOURCE_DIR}/tools/fontbuild/designs")
file(GLOB fontbuild_designs CONFIGURE_DEPENDS "${fontbuild_designs_dir}/*.txt")
set(CIJ_BUILTIN_ASCII_SOURCE "${CMAKE_BINARY_DIR}/generated/fonts/builtin_ascii12x24.cpp")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/generated/fonts")

set(fontset_outputs "${CIJ_BUILTIN_ASCII_SOURCE}")
foreach(variant font fontUSA)
    if(variant STREQUAL "fontUSA")
        cij_fontset_files(names TRUE)
    else()
        cij_fontset_files(names FALSE)
    endif()
    # The resource file lists every file under its name in the set.
    set(qrc "<RCC>\n    <qresource prefix=\"/${variant}\">\n")
    foreach(name ${names})
        string(APPEND qrc "        <file alias=\"${name}\">${CIJ_FONTSET_DIR}/${variant}/${name}</file>\n")
        list(APPEND fontset_outputs "${CIJ_FONTSET_DIR}/${variant}/${name}")
    endforeach()
    string(APPEND qrc "    </qresource>\n</RCC>\n")
    file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/fontset_${variant}.qrc" CONTENT "${qrc}" @ONLY)
endforeach()

add_custom_command(OUTPUT ${fontset_outputs}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:fontbuild> --out "${CIJ_FONTSET_DIR}/font" --designs "${fontbuild_designs_dir}"
            --ascii-table "${CIJ_BUILTIN_ASCII_SOURCE}"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:fontbuild> --out "${CIJ_FONTSET_DIR}/fontUSA" --designs "${fontbuild_designs_dir}" --usa
    DEPENDS fontbuild ${fontbuild_designs}
    COMMENT "Writing the default font set"
    VERBATIM)
add_custom_target(cij_fontset DEPENDS ${fontset_outputs})

# The set is big: rcc writes it straight into object files, never through
# the compiler. The objects reach every program through cijcore's interface.
qt5_add_big_resources(fontset_objects
    "${CMAKE_CURRENT_BINARY_DIR}/fontset_font.qrc"
    "${CMAKE_CURRENT_BINARY_DIR}/fontset_fontUSA.qrc"
    OPTIONS --compress 9 --threshold 5)
add_custom_target(cij_fontset_objects DEPENDS ${fontset_objects})
target_sources(cijcore INTERFACE ${fontset_objects})
target_sources(cijcore PRIVATE "${CIJ_BUILTIN_ASCII_SOURCE}")
add_dependencies(cijcore cij_fontset cij_fontset_objects)
