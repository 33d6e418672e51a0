// Links, multi-links and connections between model objects.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"
#include "framework/datamodel/CCaptureCurveLink.h"
#include "framework/datamodel/CCaptureParamConnection.h"
#include "framework/datamodel/CCaptureParamLink.h"
#include "framework/datamodel/CCaptureParamTimeLink.h"
#include "framework/datamodel/CCaptureParamToStringLink.h"
#include "framework/datamodel/CCaptureStringLink.h"
#include "framework/datamodel/CMultipleCaptureCurveLink.h"
#include "framework/datamodel/CMultipleCaptureParamLink.h"
#include "framework/datamodel/CMultipleCaptureStringLink.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;

// ---- links, multi-links and connections

template <class Source, class Target, class Link>
Link* CSkinModelFactory::CreateSingleLink(const Attributes& attributes, Link* link)
{
    // Takes ownership of link: it is deleted here when the attributes are bad, otherwise it goes
    // to the model. A null result therefore leaves the caller nothing to free.
    std::string from, to;
    if (!CheckLinkAttributes(attributes, from, to)) {
        delete link;
        return nullptr;
    }
    // From here on the model holds the link, and the queued commands below refer to it by raw
    // pointer.
    m_model->AddLink(link, 1);
    // Ends are connected later by id. Each command is paired with a release that sets the same end
    // to null, so the link does not keep a pointer to an object that has gone.
    Queue(new TConnectCommand<Link, Source>(*m_dictionary, link, &Link::SetSource, from.c_str()),
        Rebind<Link, Source>(&Link::SetSource, nullptr));
    Queue(new TConnectCommand<Link, Target>(*m_dictionary, link, &Link::SetTarget, to.c_str()),
        Rebind<Link, Target>(&Link::SetTarget, nullptr));
    link->SetTriggerOnModify(Equals(attributes, V::kTriggerCondition, V::kModify));
    return link;
}

// Publishes the diff flag of a link or connection as a parameter named after its id. Both callers
// make sure first that the id is not empty, as the name is built from it.
template <class T>
bool CSkinModelFactory::PublishModeParam(T& object, const Attributes& attributes)
{
    const char* id = Text(attributes, V::kId);
    const std::string name = Join(id, ".") + V::kMode;
    return PublishBoolParam<T>(object, name.c_str(), "normal;diff", &T::IsDiffMode, &T::SetDiffMode, nullptr);
}

bool CSkinModelFactory::OnParamLink(const Attributes& attributes)
{
    auto* link
        = CreateSingleLink<ConstParamObject, ParamObject>(attributes, new DataModel::Objects::CCaptureParamLink());
    if (!link)
        return false;
    // Any mode other than diff, a missing one included, means normal.
    link->SetDiffMode(Equals(attributes, V::kMode, V::kDiff));
    bool ok = true;
    // A formula takes precedence: when one is given the response curve attribute is not read, even
    // if the formula fails.
    if (const char* formula = Text(attributes, V::kFormula)) {
        // This compilation does not use m_formulas, so it is charged as a plain formula and not
        // through AdmitCachedFormula.
        if (!AdmitFormula(formula)) {
            ok = false;
        } else if (Math::IFunction* function = CompileFunctionFormula(formula, VariableOf(attributes))) {
            link->SetTransferFunction(function, true);
        } else {
            Log(Core::IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            // The link is already in the model with its ends queued, so a bad formula only turns
            // the result false and the setup goes on.
            ok = false;
        }
    } else {
        link->SetResponseCurve(static_cast<uint32_t>(ParseResponseCurve(attributes, V::kResponseCurve)));
    }
    // The Create calls stand left of the && so that an earlier failure does not keep the link from
    // getting its other parameters.
    ok = CreateReverseParam(*link, attributes, nullptr) && ok;
    ok = CreateEnabledParam(*link, attributes, nullptr) && ok;
    link->SetNormalized(Equals(attributes, V::kNormalized, V::kTrue));
    // The mode parameter is optional: without an id the link is complete here, and after a failure
    // it is not published.
    if (IsEmpty(Text(attributes, V::kId)) || !ok)
        return ok;
    return PublishModeParam(*link, attributes);
}

bool CSkinModelFactory::OnParamConnection(const Attributes& attributes)
{
    std::string id1, id2;
    // Nothing has been allocated yet, so this return needs no delete, unlike the one in
    // CreateSingleLink.
    if (!CheckConnectionAttributes(attributes, id1, id2))
        return false;
    typedef DataModel::Objects::CCaptureParamConnection Connection;
    auto* connection = new Connection();
    m_model->AddLink(connection, 1);
    // Both ends are ParamObject, whereas the source of a param link is a ConstParamObject.
    Queue(new TConnectCommand<Connection, ParamObject>(*m_dictionary, connection, &Connection::SetFirst, id1.c_str()),
        Rebind<Connection, ParamObject>(&Connection::SetFirst, nullptr));
    Queue(new TConnectCommand<Connection, ParamObject>(*m_dictionary, connection, &Connection::SetSecond, id2.c_str()),
        Rebind<Connection, ParamObject>(&Connection::SetSecond, nullptr));
    connection->SetResponseCurve(static_cast<uint32_t>(ParseResponseCurve(attributes, V::kResponseCurve)));
    connection->SetDiffMode(Equals(attributes, V::kMode, V::kDiff));
    // Constrained is the default and only an explicit false lifts it. Normalized below works the
    // other way round and needs an explicit true.
    connection->SetConstrained(!Equals(attributes, V::kConstraint, V::kFalse));
    bool ok = CreateReverseParam(*connection, attributes, nullptr);
    ok = CreateEnabledParam(*connection, attributes, nullptr) && ok;
    connection->SetNormalized(Equals(attributes, V::kNormalized, V::kTrue));
    if (IsEmpty(Text(attributes, V::kId)) || !ok)
        return ok;
    return PublishModeParam(*connection, attributes);
}

bool CSkinModelFactory::OnParamToStringLink(const Attributes& attributes)
{
    auto* link = CreateSingleLink<ConstParamObject, StringObject>(
        attributes, new DataModel::Objects::CCaptureParamToStringLink());
    if (!link)
        return false;
    const bool ok = CreateEnabledParam(*link, attributes, nullptr);
    // The format is checked even when the enabled param failed; the returned value speaks only for
    // that param.
    CheckValueFormat(link->GetFormatter(), attributes);
    return ok;
}

bool CSkinModelFactory::OnCurveLink(const Attributes& attributes)
{
    auto* link
        = CreateSingleLink<ConstCurveObject, CurveObject>(attributes, new DataModel::Objects::CCaptureCurveLink());
    // A null link stops the && here, so the dereference is reached only with a link the model has
    // taken.
    return link && CreateEnabledParam(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnStringLink(const Attributes& attributes)
{
    auto* link
        = CreateSingleLink<ConstStringObject, StringObject>(attributes, new DataModel::Objects::CCaptureStringLink());
    return link && CreateEnabledParam(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamAnimatedLink(const Attributes& attributes)
{
    // The time link takes the timer provider by reference, so it cannot be built without one. The
    // link attributes are still checked, though the ids read are not used.
    if (!m_model->GetTimerProvider()) {
        std::string from, to;
        CheckLinkAttributes(attributes, from, to);
        return false;
    }
    auto* link = CreateSingleLink<ConstParamObject, ParamObject>(
        attributes, new DataModel::Objects::CCaptureParamTimeLink(*m_model->GetTimerProvider()));
    if (!link)
        return false;
    bool ok = CreateRefreshTimeParam(*link, attributes, nullptr);
    // The default of -1 marks a missing duration, in which case the link keeps its own. A duration
    // of 0 is a real value and is set.
    const int duration = CNamedAttributes::GetIntAttribute(attributes, V::kDurationMs, -1);
    // Durations from a skin are never negative.
    if (duration >= 0)
        link->SetDuration(duration);
    ok = CreateEnabledParam(*link, attributes, nullptr) && ok;
    return ok;
}

namespace {
// The objects a multi-link was given, so that it can be rebuilt without one
// of them: the link cannot drop a single source or target.
template <class Link>
struct TMultiLinkBindings
{
    // Both lists hold the ends now connected, in the order they were added to the link. They must
    // change together with it, as Drop rebuilds the link from them alone.
    std::vector<typename Link::Source*> sources;
    std::vector<typename Link::Target*> targets;

    // Rebuilds link, in the order the objects came, without object.
    template <class T>
    void Drop(Link& link, std::vector<T*>& list, T* object)
    {
        // An object that is not listed leaves the link untouched. Only the first match goes, so an
        // object connected twice keeps one place until its second release.
        auto found = std::find(list.begin(), list.end(), object);
        if (found == list.end())
            return;
        // Erased before the rebuild, so the loops below cannot add it again. With sources A, B, C
        // and target T, dropping B disconnects the link and then adds A, C and T.
        list.erase(found);
        // Disconnect clears both sides, hence both lists are replayed although only one of them
        // lost an object.
        link.Disconnect();
        for (typename Link::Source* source : sources)
            link.AddSource(source);
        for (typename Link::Target* target : targets)
            link.AddTarget(target);
    }
};
} // namespace

// Common part of the three multi-link handlers. The link must already belong to the model, since a
// failure here returns false without deleting it.
template <class Link>
bool CSkinModelFactory::SetupMultiLink(const Attributes& attributes, Link& link)
{
    link.SetTriggerOnModify(Equals(attributes, V::kTriggerCondition, V::kModify));
    std::string from, to;
    if (!CheckLinkAttributes(attributes, from, to))
        return false;
    typedef TMultiLinkBindings<Link> Bindings;
    // All connect and release commands of this link share one set of lists. They run after this
    // method returns, so the lists live as long as the last command that holds them.
    auto bindings = std::make_shared<Bindings>();
    // Queues one end per id of ids: add hands it to the link, list remembers it.
    auto queueEnds = [&](const std::string& ids, auto add, auto list) {
        // The type of the end is taken from the element type of the list, so one lambda serves
        // both sources and targets.
        typedef std::remove_pointer_t<typename std::remove_reference_t<decltype((*bindings).*list)>::value_type> End;
        ForEachListItem(ids.c_str(), [&](const char* id) {
            // Connecting adds the end to the link and to the list in one step, which keeps the two
            // in agreement. An end connected again after a release goes to the back: from A, B, C,
            // losing A and regaining it gives B, C, A.
            Queue(new TConnectCommand<Link, End>(*m_dictionary, &link, id,
                      [bindings, add, list](Link& object, const char*, End* end) {
                          (object.*add)(end);
                          ((*bindings).*list).push_back(end);
                      }),
                [bindings, list](
                    Link& object, const char*, End* end) { bindings->Drop(object, (*bindings).*list, end); });
        });
    };
    // Sources are queued before targets. Two ids in from and one in to give three commands.
    queueEnds(from, &Link::AddSource, &Bindings::sources);
    queueEnds(to, &Link::AddTarget, &Bindings::targets);
    return CreateEnabledParam(link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamMultiLink(const Attributes& attributes)
{
    auto* link = new DataModel::Objects::CMultipleCaptureParamLink();
    m_model->AddLink(link, 1);
    // The result is kept aside and not returned at once, so the remaining attributes are applied
    // to the link even when its ends were bad.
    const bool ok1 = SetupMultiLink(attributes, *link);
    link->SetMuxFunction(ParseParamMuxFunction(attributes));
    link->SetNormalized(Equals(attributes, V::kNormalized, V::kTrue));
    const bool ok2 = CreateReverseParam(*link, attributes, nullptr);
    // The presence of the attribute switches the limit on, so a trigger_min of 0 differs from none
    // at all.
    if (Text(attributes, V::kTriggerMin)) {
        link->UseTriggerMin(true);
        link->SetTriggerMin(CNamedAttributes::GetFloatAttribute(attributes, V::kTriggerMin, 0.0f));
    }
    // Independent of the lower limit: a link may have either one, both or neither.
    if (Text(attributes, V::kTriggerMax)) {
        link->UseTriggerMax(true);
        link->SetTriggerMax(CNamedAttributes::GetFloatAttribute(attributes, V::kTriggerMax, 0.0f));
    }
    return ok1 && ok2;
}

bool CSkinModelFactory::OnCurveMultiLink(const Attributes& attributes)
{
    auto* link = new DataModel::Objects::CMultipleCaptureCurveLink();
    m_model->AddLink(link, 1);
    const bool ok = SetupMultiLink(attributes, *link);
    // The parse result is owned here and may be null, in which case the link keeps the operation
    // it was created with.
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ParseCurveMuxFunction(attributes));
    if (operation)
        link->SetOperation(*operation);
    return ok;
}

bool CSkinModelFactory::OnStringMultiLink(const Attributes& attributes)
{
    auto* link = new DataModel::Objects::CMultipleCaptureStringLink();
    m_model->AddLink(link, 1);
    const bool ok = SetupMultiLink(attributes, *link);
    // Without the attribute the link keeps its own separator. The test is for null only, so an
    // empty string that is not null would be set as well.
    if (const char* separator = Text(attributes, V::kSeparator))
        link->SetSeparator(separator);
    return ok;
}

} // namespace SkinEngine
} // namespace Morvik
