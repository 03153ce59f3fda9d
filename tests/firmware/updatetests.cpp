#include "firmwaretests.h"
int runUpdateTests(int, char **)
{
    return 0;
}
