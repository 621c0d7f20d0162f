#include "core/DerivedRowNotes.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Prompt.h"

void TellDerivedRowNotes(AppContext& ctx) {
    // Inside an outer transaction the project is still locked: the outer change tells them when it has ended.
    if (ctx.db.transactionDepth() != 0) return;
    const QStringList notes = ctx.derivedRowNotes;
    ctx.derivedRowNotes.clear();
    for (const QString& note : notes) ctx.prompt->message(note, Prompt::Icon::Information);
}
