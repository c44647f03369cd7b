#pragma once

// Makes every component type of this folder known by name to content files.
void RegisterPromotionTypes();
