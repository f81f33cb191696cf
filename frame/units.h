// The static initialisers of the library's units, run by the load routine in unit order.
#pragma once

namespace zeptal {

void InitProgressUnit();
void InitTabUnit();
void InitDibUnit();
void InitObjectListUnit();

}  // namespace zeptal
