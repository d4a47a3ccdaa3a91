# Regenerates the balance tables into OUT and compares them byte for byte with the ones in ASSETS.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${GENERATOR}" "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "balance_tables failed: ${rc}")
endif()
foreach(table BuildingTable.csv RandomTable.csv)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${table}" "${ASSETS}/${table}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "assets/${table} differs from a fresh run of balance_tables: "
                            "run it into assets/ and commit the result")
    endif()
endforeach()
