/*
 * Gives out the process's single run record, created on first use.
 */
#include "common/runstate.h"

TBeall& Beall()
{
    static TBeall beall;
    return beall;
}
