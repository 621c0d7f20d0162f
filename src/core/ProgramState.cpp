/*
 * Constructs the state with a default-built Document held by shared pointer.
 */
#include "core/ProgramState.h"

#include "platform/Document.h"

ProgramState::ProgramState() : ReportEditor(std::make_shared<Document>()) {}
