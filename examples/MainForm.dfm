object MainForm: TMainForm
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Made from a resource'
  ClientHeight = 70
  ClientWidth = 240
  Position = poScreenCenter
  object Greeting: TLabel
    Left = 10
    Top = 14
    Width = 110
    Height = 13
    Caption = 'Read from a resource'
  end
  object Ok: TQvButton
    Left = 130
    Top = 40
    Width = 100
    Height = 23
    Caption = 'Close'
    Default = True
    TabOrder = 0
    OnClick = OkClick
  end
end
