/*
 * Registers the language file loader, then each localisation component type through its StaticType
 * call; a new component in this folder needs a line here.
 */
#include "game/localisation/LocalisationTypes.h"

#include "game/localisation/LanguageFile.h"
#include "game/localisation/Langauge_Changer_UI_Text.h"
#include "game/localisation/Language_Changer.h"
#include "game/localisation/Language_Changer_Manager.h"

void RegisterLocalisationTypes() {
    LanguageFile::RegisterLoader();
    Language_Changer::StaticType();
    Language_Changer_Manager::StaticType();
    Langauge_Changer_UI_Text::StaticType();
}
