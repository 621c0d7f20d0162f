#pragma once

class AppContext;

// Tells the user what the last refresh of the derived rows kept as stored (AppContext::derivedRowNotes), one
// message each, and forgets it. Called by the change that ran the refresh once its transaction has ended, so no
// message waits for the user while the project is locked; inside a transaction it does nothing and keeps them.
void TellDerivedRowNotes(AppContext& ctx);
