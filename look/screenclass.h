#pragma once

// The screen classes the full-screen windows size their type by: 0 below 720 pixels high,
// 1 from 720, 2 from 1080 (full HD), 3 from 1440.
int ScreenClassOf(int screenHeight);
