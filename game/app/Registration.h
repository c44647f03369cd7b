#pragma once
// Makes every component and record type known by name to content files.
void RegisterAllTypes();
