#pragma once

// Makes every component and record type of this folder known by name to content files.
void RegisterProgressionTypes();
