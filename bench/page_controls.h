// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Benchmark page's buttons, pictures and lists, as its view shows them and
// as each test kind's descriptor names its own.
enum class PageButton { Change, Cpu, Fpu, Card2D, Hdd };
enum class PagePicture { Cpu, Fpu, Card2D, Hdd, Running };
enum class PageList { Settings, Cpu, Fpu, Card2D, Hdd };
