#pragma once

class QMdiArea;

// A document window knows which of its title bar's buttons lies under the
// pointer only from the pointer's moves, and forgets it while a box holds
// the pointer; a click made after the box closed, with the hand kept still,
// would hit no button. Each press on a document window of the area is first
// told where it is, as a move would.
void PressTitleBarsWhereThePointerIs(QMdiArea& area);
