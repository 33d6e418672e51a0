#pragma once

// The identifiers that the framework knows by name: class identifiers of the
// classes created through the object factory, the interface identifiers they
// are handed out under, and the interface identifiers that name the members
// of dynamic objects. Each is one constant text shared by the whole program
// (constant-initialised, so it is in place before any code runs). Identifiers
// are compared and hashed as exact texts: the letter case of every digit
// matters.

namespace Morvik {
namespace Runtime {

// Class identifiers, one per class that can be created by identifier, plus
// those of classes that only report theirs.
namespace ClassIds {
// Morvik::Math::CBinaryFunctionComposition
inline constexpr char CBinaryFunctionComposition[] = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Average>
inline constexpr char TBinaryFunctionAverage[] = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Max>
inline constexpr char TBinaryFunctionMax[] = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Min>
inline constexpr char TBinaryFunctionMin[] = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Sum>
inline constexpr char TBinaryFunctionSum[] = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Difference>
inline constexpr char TBinaryFunctionDifference[] = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Product>
inline constexpr char TBinaryFunctionProduct[] = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Power>
inline constexpr char TBinaryFunctionPower[] = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Division>
inline constexpr char TBinaryFunctionDivision[] = "{B5669294-5F80-4c67-B405-5D4B61363532}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Module>
inline constexpr char TBinaryFunctionModule[] = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Distance>
inline constexpr char TBinaryFunctionDistance[] = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Equality>
inline constexpr char TBinaryFunctionEquality[] = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::NotEqual>
inline constexpr char TBinaryFunctionNotEqual[] = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::LowerThan>
inline constexpr char TBinaryFunctionLowerThan[] = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::LowerThanEqual>
inline constexpr char TBinaryFunctionLowerThanEqual[] = "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::GreaterThan>
inline constexpr char TBinaryFunctionGreaterThan[] = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::GreaterThanEqual>
inline constexpr char TBinaryFunctionGreaterThanEqual[] = "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::And>
inline constexpr char TBinaryFunctionAnd[] = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Or>
inline constexpr char TBinaryFunctionOr[] = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::X>
inline constexpr char TBinaryFunctionX[] = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
// Morvik::Math::TBinaryFunction<&Morvik::Math::FunctionsLibrary::Y>
inline constexpr char TBinaryFunctionY[] = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";
// Morvik::Math::CBinaryFunctionProxy
inline constexpr char CBinaryFunctionProxy[] = "{3F409A8F-20F5-4531-80DA-99441215C125}";
// Morvik::Math::CBinaryFunctionsCombination
inline constexpr char CBinaryFunctionsCombination[] = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";
// Morvik::Math::CConstant
inline constexpr char CConstant[] = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
// Morvik::Math::CConstantBinaryFunction
inline constexpr char CConstantBinaryFunction[] = "{D21815E0-885C-4996-B493-90E08E953055}";
// Morvik::Math::CConstantComposition
inline constexpr char CConstantComposition[] = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";
// Morvik::Math::CConstantFunction
inline constexpr char CConstantFunction[] = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";
// Morvik::Math::CConstantsCombination
inline constexpr char CConstantsCombination[] = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";
// Morvik::Serialization::CDataBuffer
inline constexpr char CDataBuffer[] = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Identity>
inline constexpr char TFunctionIdentity[] = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Negate>
inline constexpr char TFunctionNegate[] = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Square>
inline constexpr char TFunctionSquare[] = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::SquareRoot>
inline constexpr char TFunctionSquareRoot[] = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Exp>
inline constexpr char TFunctionExp[] = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Log>
inline constexpr char TFunctionLog[] = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp>
inline constexpr char TFunctionNormExp[] = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog>
inline constexpr char TFunctionNormLog[] = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp1>
inline constexpr char TFunctionNormExp1[] = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog1>
inline constexpr char TFunctionNormLog1[] = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp2>
inline constexpr char TFunctionNormExp2[] = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog2>
inline constexpr char TFunctionNormLog2[] = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormExp3>
inline constexpr char TFunctionNormExp3[] = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::NormLog3>
inline constexpr char TFunctionNormLog3[] = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::TodB>
inline constexpr char TFunctionTodB[] = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::FromdB>
inline constexpr char TFunctionFromdB[] = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Not>
inline constexpr char TFunctionNot[] = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Cos>
inline constexpr char TFunctionCos[] = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Sin>
inline constexpr char TFunctionSin[] = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Tan>
inline constexpr char TFunctionTan[] = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Cosh>
inline constexpr char TFunctionCosh[] = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Sinh>
inline constexpr char TFunctionSinh[] = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Tanh>
inline constexpr char TFunctionTanh[] = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Floor>
inline constexpr char TFunctionFloor[] = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Ceil>
inline constexpr char TFunctionCeil[] = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Round>
inline constexpr char TFunctionRound[] = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
// Morvik::Math::TFunction<&Morvik::Math::FunctionsLibrary::Abs>
inline constexpr char TFunctionAbs[] = "{7D162F87-5903-4052-9DE6-1A40211A5812}";
// Morvik::Math::CFunctionProxy
inline constexpr char CFunctionProxy[] = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";
// Morvik::Math::CFunctionsCombination
inline constexpr char CFunctionsCombination[] = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";
// Morvik::Math::CFunctionsComposition
inline constexpr char CFunctionsComposition[] = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";
// Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Difference>
inline constexpr char TFunctionsOperationDifference[] = "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
// Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Product>
inline constexpr char TFunctionsOperationProduct[] = "{3D5E106B-C306-476c-8817-24E755168A5C}";
// Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Division>
inline constexpr char TFunctionsOperationDivision[] = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";
// Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Sum>
inline constexpr char TFunctionsOperationSum[] = "{B8280134-87FF-44ae-809E-1B645160B214}";
// Morvik::Audio::Plugin::CMIDICCSetting
inline constexpr char CMIDICCSetting[] = "{F6541269-6409-4db8-B203-22D1BA7AD106}";
// Morvik::Math::CSweptCurvesFunction
inline constexpr char CSweptCurvesFunction[] = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";
// Morvik::Math::CSweptValues
inline constexpr char CSweptValues[] = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";
// Morvik::Audio::Plugin::CAudioPluginDefaultSettings (reports its identifier only)
inline constexpr char CAudioPluginDefaultSettings[] = "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}";
// Morvik::Runtime::CDynamicObject (reports its identifier only)
inline constexpr char CDynamicObject[] = "{333790A5-1B99-4191-9302-B44A3503D4E4}";
} // namespace ClassIds

// Interface identifiers under which created objects are handed out.
namespace InterfaceIds {
// Morvik::Math::IFunction
inline constexpr char IFunction[] = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
// Morvik::Math::IBinaryFunction
inline constexpr char IBinaryFunction[] = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
// Morvik::Math::IConstant
inline constexpr char IConstant[] = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
} // namespace InterfaceIds

// Interface identifiers that name the members of dynamic objects, so that one
// object can be offered under several interfaces.
namespace MemberIds {
// Morvik::Core::IRefreshTime
inline constexpr char IRefreshTime[] = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
// Morvik::DataModel::Objects::IConstAction ("action")
inline constexpr char IConstAction[] = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
// Morvik::DataModel::Objects::IConstParamInfo ("parameter info")
inline constexpr char IConstParamInfo[] = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
// Reserved: no member bears it.
inline constexpr char Reserved[] = "{CFD9D9EA-536D-46e0-A7C0-5064F1699180}";
// Morvik::DataModel::TICaptureObject<float, IConstParamInfo> ("parameter")
inline constexpr char Param[] = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
// Morvik::DataModel::TICaptureObject<const IFunction&, IConstCurveInfo> ("curve")
inline constexpr char Curve[] = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
// Morvik::DataModel::TICaptureObject<const IBinaryFunction&, IConstSurfaceInfo> ("surface")
inline constexpr char Surface[] = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
// Morvik::DataModel::TICaptureObject<const char*, IConstStringInfo> ("string")
inline constexpr char String[] = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
// Morvik::DataModel::TIConstCaptureObject<float, IConstParamInfo> ("read only parameter")
inline constexpr char ConstParam[] = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
// Morvik::DataModel::TIConstCaptureObject<const IFunction&, IConstCurveInfo> ("read only curve")
inline constexpr char ConstCurve[] = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
// Morvik::DataModel::TIConstCaptureObject<const IBinaryFunction&, IConstSurfaceInfo> ("read only surface")
inline constexpr char ConstSurface[] = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
// Morvik::DataModel::TIConstCaptureObject<const char*, IConstStringInfo> ("read only string")
inline constexpr char ConstString[] = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
// Morvik::Core::IValueChangedEventProvider
inline constexpr char IValueChangedEventProvider[] = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
// Morvik::DataModel::IConstCollection ("read only collection")
inline constexpr char IConstCollection[] = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
// Morvik::DataModel::ICollection ("collection")
inline constexpr char ICollection[] = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
} // namespace MemberIds

} // namespace Runtime
} // namespace Morvik
