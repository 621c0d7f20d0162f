#pragma once
// The program's connection class for the tests below the core layer that check a server through it (the
// private server's tests): the test support brings the core layer to every test.
#include "core/Database.h"
