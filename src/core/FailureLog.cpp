/*
 * Turns the exception being handled into two texts, one for the log and one for the user, and can
 * write the log text with a timestamp. Both functions rethrow the current exception, so they must
 * be called inside a catch block.
 */
#include "core/FailureLog.h"

#include <exception>

#include "core/AppContext.h"
#include "core/DbError.h"
#include "platform/Document.h"

FailureText DescribeCurrentException() {
    try {
        // Rethrowing the active exception lets the catch clauses below pick it by type. Outside a
        // handler there is none to rethrow, and the program terminates.
        throw;
    } catch (const DbError& e) {
        return {e.serverMessage() + " [" + e.statement() + "]", e.description()};
    } catch (const DocumentError& e) {
        const QString text = QString::fromStdString(e.what());
        return {text, text};
    } catch (const std::exception& e) {
        const QString text = QString::fromStdString(e.what());
        return {text, text};
    } catch (...) {
        return {"Unknown failure", "The action could not be completed."};
    }
}

FailureText LogCurrentException(const AppContext& ctx, const QString& where) {
    const FailureText text = DescribeCurrentException();
    ctx.writeLog(ctx.now().toString("dd/MM/yyyy HH:mm:ss") + " " + where + ": " + text.log + "\n", true);
    return text;
}
