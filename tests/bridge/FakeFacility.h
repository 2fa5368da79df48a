/*
 * Lets the bridge be tested without a Java VM. answer() fills a map keyed by class, name and
 * signature together; findStaticMethod searches it and hands out a Method, which adds its calls to
 * the facility's own record. A Method keeps a plain pointer to the facility, so the facility must
 * outlive it.
 */
#pragma once
// A Java-call facility answering from a table: which methods exist, what they return, and a
// record of every lookup and call with its arguments.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/shell/JavaCall.h"

class FakeFacility : public JavaCallFacility {
public:
    struct Call {
        std::string name;
        std::vector<JavaArg> args;
    };

    /// Makes "className.name signature" exist, answering `result` to int and boolean calls.
    void answer(const std::string& name, const std::string& signature, int result = 0,
                const std::string& className = "com/tovira/Tovira") {
        // Registering the same key again replaces its result.
        _methods[className + "." + name + " " + signature] = result;
    }

    std::unique_ptr<JavaStaticMethod> findStaticMethod(const std::string& className, const std::string& name,
                                                       const std::string& signature) override {
        // Recorded before the search, so a lookup that finds nothing is listed as well.
        lookups.push_back(className + "." + name + " " + signature);
        auto it = _methods.find(lookups.back());
        if (it == _methods.end()) return nullptr;
        // The result is copied into the method; a later answer() affects only methods found after
        // it.
        return std::make_unique<Method>(this, name, it->second);
    }

    std::vector<std::string> lookups;
    std::vector<Call> calls;

private:
    class Method : public JavaStaticMethod {
    public:
        Method(FakeFacility* owner, std::string name, int result)
            : _owner(owner), _name(std::move(name)), _result(result) {}
        void callVoid(const std::vector<JavaArg>& args) override { _owner->calls.push_back({_name, args}); }
        int callInt(const std::vector<JavaArg>& args) override {
            _owner->calls.push_back({_name, args});
            return _result;
        }
        bool callBoolean(const std::vector<JavaArg>& args) override {
            _owner->calls.push_back({_name, args});
            return _result != 0;
        }

    private:
        FakeFacility* _owner;
        std::string _name;
        int _result;
    };
    std::map<std::string, int> _methods;
};
