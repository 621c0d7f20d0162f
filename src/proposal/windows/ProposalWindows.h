#pragma once

class WindowRegistry;

// Registers the windows of the proposal's forms under their names: general information and bank limits, cost
// of the project, means of finance, loan sanction, proposal status and the documents attached.
void RegisterProposalWindows(WindowRegistry& registry);
