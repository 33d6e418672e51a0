/*
 * Holds the strings that model files are matched against, so that their spelling is kept in one
 * place. Attribute names are in lower case, with the values "true" and "false" listed among them,
 * and element names are in capitals. The strings are part of the file format: a constant can be
 * renamed freely, but changing its text stops existing skins from matching. Being inline
 * constexpr, each constant is one object shared by the sources that include it.
 */
#pragma once

// The attribute and element names of the MODEL section, and the attribute
// values the model factory compares against.
namespace Morvik {
namespace SkinEngine {
namespace ModelVocabulary {

// These are character arrays, so == between one of them and a const char* compares addresses.
// Compare the text instead, with strcmp or a string class. sizeof counts the terminator as well:
// sizeof(kId) is 3 for "id".
inline constexpr char kItemName[] = "item_name";
inline constexpr char kId[] = "id";
inline constexpr char kCollectionId[] = "collection_id";
inline constexpr char kFormula[] = "formula";
inline constexpr char kObjectIds[] = "object_ids";
// Differs from kParamId, "param_id", by a single letter; the plural and the singular are separate
// attributes.
inline constexpr char kParamIds[] = "param_ids";
inline constexpr char kCurveId[] = "curve_id";
inline constexpr char kXParamId[] = "x_param_id";
inline constexpr char kSurfaceId[] = "surface_id";
inline constexpr char kYParamId[] = "y_param_id";
inline constexpr char kParamId[] = "param_id";
inline constexpr char kTrue[] = "true";
inline constexpr char kPersistent[] = "persistent";
inline constexpr char kExposed[] = "exposed";
inline constexpr char kEnabled[] = "enabled";
inline constexpr char kFalse[] = "false";
// The unit is part of the attribute's name, here and in kDurationMs.
inline constexpr char kRefreshTimeMs[] = "refresh_time_ms";
inline constexpr char kReverse[] = "reverse";
inline constexpr char kName[] = "name";
inline constexpr char kComment[] = "comment";
inline constexpr char kType[] = "type";
inline constexpr char kMax[] = "max";
inline constexpr char kMin[] = "min";
inline constexpr char kDefault[] = "default";
inline constexpr char kUnit[] = "unit";
inline constexpr char kEnumValues[] = "enum_values";
inline constexpr char kCount[] = "count";
inline constexpr char kDurationMs[] = "duration_ms";
inline constexpr char kPaused[] = "paused";
inline constexpr char kVariable[] = "variable";
inline constexpr char kResponseCurve[] = "response_curve";
inline constexpr char kDiff[] = "diff";
inline constexpr char kMode[] = "mode";
inline constexpr char kConstraint[] = "constraint";
inline constexpr char kNormalized[] = "normalized";
inline constexpr char kTriggerMin[] = "trigger_min";
inline constexpr char kTriggerMax[] = "trigger_max";
inline constexpr char kModify[] = "modify";
inline constexpr char kTriggerCondition[] = "trigger_condition";
inline constexpr char kSeparator[] = "separator";
inline constexpr char kAlive[] = "alive";
inline constexpr char kValueFormat[] = "value_format";
inline constexpr char kContent[] = "content";
inline constexpr char kValueSuffix[] = "value_suffix";
inline constexpr char kSignificantDigits[] = "significant_digits";
// The numbered pair is distinct from plain kId.
inline constexpr char kId1[] = "id1";
inline constexpr char kId2[] = "id2";
inline constexpr char kFrom[] = "from";
inline constexpr char kTo[] = "to";
inline constexpr char kMinCount[] = "min_count";
inline constexpr char kMaxCount[] = "max_count";

// Element names start here and run to kForEach.
inline constexpr char kModel[] = "MODEL";

inline constexpr char kParamLink[] = "PARAM_LINK";
inline constexpr char kParamToStringLink[] = "PARAM_TO_STRING_LINK";
inline constexpr char kParamMultiLink[] = "PARAM_MULTI_LINK";
inline constexpr char kParamConnection[] = "PARAM_CONNECTION";
inline constexpr char kCurveLink[] = "CURVE_LINK";
inline constexpr char kCurveMultiLink[] = "CURVE_MULTI_LINK";
inline constexpr char kStringLink[] = "STRING_LINK";
inline constexpr char kStringMultiLink[] = "STRING_MULTI_LINK";
inline constexpr char kParamAnimatedLink[] = "PARAM_ANIMATED_LINK";
// "PARAM" is also the beginning of "PARAM_LINK", "PARAM_ANIMATOR" and others, as "CURVE" and
// "STRING" are of their links. Match whole names, because a prefix test would confuse them.
inline constexpr char kParam[] = "PARAM";
inline constexpr char kCurve[] = "CURVE";
inline constexpr char kString[] = "STRING";
inline constexpr char kParamAnimator[] = "PARAM_ANIMATOR";
inline constexpr char kCurveFromParamOverTime[] = "CURVE_FROM_PARAM_OVER_TIME";
inline constexpr char kCurveValueParam[] = "CURVE_VALUE_PARAM";
inline constexpr char kSurfaceFromCurveOverTime[] = "SURFACE_FROM_CURVE_OVER_TIME";
inline constexpr char kSurfaceValueParam[] = "SURFACE_VALUE_PARAM";
inline constexpr char kFormulaParam[] = "FORMULA_PARAM";
inline constexpr char kFormulaCurve[] = "FORMULA_CURVE";
inline constexpr char kFormulaSurface[] = "FORMULA_SURFACE";
inline constexpr char kPersistentParams[] = "PERSISTENT_PARAMS";
inline constexpr char kPersistentObjects[] = "PERSISTENT_OBJECTS";
inline constexpr char kExposedObjects[] = "EXPOSED_OBJECTS";
inline constexpr char kCollection[] = "COLLECTION";
// Written as one word in the file, without the underscore that the constant's capitals might
// suggest.
inline constexpr char kForEach[] = "FOREACH";

// Lower case like the attributes, although it follows the elements.
inline constexpr char kMuxFunction[] = "mux_function";

} // namespace ModelVocabulary
} // namespace SkinEngine
} // namespace Morvik
