#pragma once

// Makes every component type of this folder, and the language file resource, known by name
// to content files.
void RegisterLocalisationTypes();
