#pragma once
// The names that view descriptions may use (keywords, view types, functions)
// and the creation of a view from a described dialog item.
#include <cstdint>
#include <string>

#include "host/library/CDescriptionParser.h"

class CPlugInView;

// Creates a view with new.
typedef CPlugInView* (*ViewFactory)();

// Inserts or overwrites a name.
void RegisterKeyword(const std::string& name, int16_t kind, int32_t value);
// Registers a view type name with its factory.
void RegisterViewType(const std::string& name, ViewFactory factory);
// The kind and value of a registered name.
bool LookUpKeyword(const std::string& name, int16_t* kind, int32_t* value);
// The factory of a view-type value, or null.
ViewFactory ViewFactoryFor(int32_t viewType);
// The view an item describes (null when the text is no description or the view refuses it);
// CDAEError -7053 for a null item, factory or view.
CPlugInView* CreateViewFromDescription(const SDialogItemRecord* item, bool* described);
