#!/bin/sh
# Stands in for the window program in the launcher's tests: records the
# folder it was started in, how many arguments it got and its umask, then
# ends with the status the test asks for.
{
    pwd -P
    echo "$#"
    umask
} >"$LUROVAN_TEST_RECORD"
exit "${LUROVAN_TEST_STATUS:-0}"
