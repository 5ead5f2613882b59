// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window as a fresh install opens it, for the tests that look at the window itself.

#include "filesystem.h"
#include "form1.h"
#include "scriptedhost.h"
#include "testdir.h"
#include "windowtest.h"

#include <memory>

namespace quillory::test {

// A window over the host and the real file system, with the program and data folders given (no
// samples, no skin), the first-run snapshot taken as done; shown and on screen.
inline std::unique_ptr<Form1> StartWindow(ScriptedHost &host, const TestDir &program, const TestDir &data)
{
    host.settings = {{"Snapshot", "x"}};
    auto form = std::make_unique<Form1>(host, SystemFileSystem(), program.path(), data.path());
    ShowWindow(*form);
    return form;
}

} // namespace quillory::test
