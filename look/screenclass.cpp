/*
 * Compares a height against the class limits from the highest down, so the first match is the
 * largest class reached: 1200 fails 1440, passes 1080 and gives 2.
 */
#include "screenclass.h"

int ScreenClassOf(int screenHeight)
{
    if (screenHeight >= 1440)
        return 3;
    if (screenHeight >= 1080)
        return 2;
    if (screenHeight >= 720)
        return 1;
    return 0;
}
